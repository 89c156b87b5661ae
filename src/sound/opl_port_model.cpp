// The FM chip stand-in: address latches, the two timers and the status byte.
#include "sound/opl_port_model.h"

#include <initializer_list>

// Chip time passes only through port accesses: each one first advances both timers, then acts. An
// even offset latches a register address, the odd one after it writes data to that register, and a
// read returns the flags raised so far. A flag stays set until a write to register 4 clears it.
OplPortModel::OplPortModel(sound::FmRegisterWriter* writer, uint16_t base_port, Presence presence)
    : writer_(writer), base_port_(base_port), presence_(presence) {}

void OplPortModel::Out(uint16_t port, uint8_t value) {
  // Comes before the presence check, so chip time advances for an absent chip too.
  Tick();
  if (presence_ == Presence::kAbsent) return;
  const int offset = port - base_port_;
  if (offset < 0 || offset > 3) return;
  const int bank = offset / 2;
  if (offset % 2 == 0) {
    address_[bank] = value;
  } else {
    // Offset 3 with 4 latched gives register 0x104, which WriteRegister forwards without touching
    // the timers.
    WriteRegister(static_cast<uint16_t>(bank * 0x100 + address_[bank]), value);
  }
}

uint8_t OplPortModel::In(uint16_t port) {
  Tick();
  if (presence_ == Presence::kAbsent) return 0xFF;
  const int offset = port - base_port_;
  if (offset == 0 || offset == 2) return Status();
  return 0xFF;
}

uint8_t OplPortModel::Status() const {
  if (presence_ == Presence::kAbsent) return 0xFF;
  uint8_t status = 0;
  if (timer1_.overflowed) status |= 0x40;
  if (timer2_.overflowed) status |= 0x20;
  if (status != 0) status |= 0x80;
  return status;
}

// One port access: a microsecond of chip time passes for both timers.
void OplPortModel::Tick() {
  ++chip_time_us_;
  for (Timer* timer : {&timer1_, &timer2_}) {
    if (!timer->running || ++timer->us_into_tick < timer->tick_us) continue;
    timer->us_into_tick = 0;
    // Started from 0xFF, timer 1 overflows on its first tick, 80 accesses later; from 0xFE it
    // takes 160.
    if (timer->count == 0xFF) {
      timer->count = timer->start_count;
      if (!timer->masked) timer->overflowed = true;
    } else {
      ++timer->count;
    }
  }
}

void OplPortModel::WriteRegister(uint16_t reg, uint8_t value) {
  switch (reg) {
    case 2:
      timer1_.start_count = value;
      break;
    case 3:
      timer2_.start_count = value;
      break;
    case 4:
      WriteTimerControl(value);
      break;
    default:
      break;
  }
  if (writer_ != nullptr) writer_->WriteRegister(event_time_, reg, value);
}

void OplPortModel::WriteTimerControl(uint8_t value) {
  if ((value & 0x80) != 0) {
    timer1_.overflowed = false;
    timer2_.overflowed = false;
    return;
  }
  const auto control = [](Timer& timer, bool masked, bool run) {
    timer.masked = masked;
    // Only a stopped timer reloads, so writing the run bit again leaves a running count
    // undisturbed.
    if (run && !timer.running) {
      timer.count = timer.start_count;
      timer.us_into_tick = 0;
    }
    timer.running = run;
  };
  control(timer1_, (value & 0x40) != 0, (value & 0x01) != 0);
  control(timer2_, (value & 0x20) != 0, (value & 0x02) != 0);
}
