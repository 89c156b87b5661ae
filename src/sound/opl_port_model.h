// A stand-in for the FM chip at its four ports. It answers the status reads
// and runs the two timers the way an OPL3 does, on its own time of 1 µs per
// port access (the pace of the ISA bus), so the chip detection runs unchanged
// against it. Register writes go on to a register writer, stamped with the
// playback time the owner sets: the chip's own time serves only the timers.
#pragma once

#include <cstdint>

#include "sound/fm_synth.h"
#include "sound/sound_events.h"

// The ports relative to the base P:
//
// | port  | write                  | read                 |
// |-------|------------------------|----------------------|
// | P     | address, first bank    | status               |
// | P + 1 | data, first bank       | 0xFF                 |
// | P + 2 | address, second bank   | status               |
// | P + 3 | data, second bank      | 0xFF                 |
//
// Status byte: bit 7 interrupt (a flag below is set), bit 6 timer 1 overflowed,
// bit 5 timer 2 overflowed; bits 0-4 read 0 (bits 1-2 set would mean an OPL2).
//
// Timer registers of the first bank: 2 = timer 1 start count (80 µs ticks),
// 3 = timer 2 start count (320 µs ticks); each counts up from its start count
// and overflows after 255. Register 4: bit 7 clears both flags (the other bits
// are then ignored); otherwise bit 6 / bit 5 mask timer 1 / 2 (a masked timer
// sets no flag) and bit 0 / bit 1 start (1) or stop (0) timer 1 / 2.
class OplPortModel : public OplPortIo {
 public:
  enum class Presence { kPresent, kAbsent };

  // A chip at base_port whose register writes go to writer (may be null). An
  // absent chip reads 0xFF everywhere and passes nothing on.
  explicit OplPortModel(sound::FmRegisterWriter* writer, uint16_t base_port = 0x388,
                        Presence presence = Presence::kPresent);

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

  // The playback time the following register writes are stamped with.
  void SetEventTime(sound::TimelineNs when) { event_time_ = when; }
  // The chip's own time: one microsecond per port access so far.
  int64_t ChipTimeUs() const { return chip_time_us_; }
  uint8_t Status() const;

 private:
  struct Timer {
    int tick_us;
    uint8_t start_count = 0;
    uint8_t count = 0;
    int us_into_tick = 0;
    bool running = false;
    bool masked = false;
    bool overflowed = false;
  };

  void Tick();
  void WriteRegister(uint16_t reg, uint8_t value);
  void WriteTimerControl(uint8_t value);

  sound::FmRegisterWriter* writer_;
  uint16_t base_port_;
  Presence presence_;
  sound::TimelineNs event_time_ = 0;
  int64_t chip_time_us_ = 0;
  uint8_t address_[2] = {0, 0};
  Timer timer1_{80};
  Timer timer2_{320};
};
