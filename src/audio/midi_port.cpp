/*
 * Holds one MIDI port of the sound module open and has it silenced if the program crashes. Open
 * publishes the port in crash_port_ and registers SilenceOnCrash; Close withdraws both before it
 * closes the port. While no port is open, Send and Failed return false and the texts come back
 * empty.
 */
#include "audio/midi_port.h"

#include "audio/audio_output.h"
#include "os/crash_note.h"

namespace platform {

MidiPort::MidiPort(std::string module_file) : module_file_(std::move(module_file)) {}

MidiPort::~MidiPort() {
  Close();
}

bool MidiPort::Open(const std::string& name_filter, std::string* why) {
  if (port_ != nullptr) return true;
  if (module_ == nullptr) module_ = LoadSoundModule(module_file_, why);
  if (module_ == nullptr) return false;
  char error[512] = "";
  port_ = module_->midi_port_open(name_filter.c_str(), error, sizeof error);
  if (port_ == nullptr) {
    if (why != nullptr) *why = error;
    return false;
  }
  // Stored before the action is registered, so that a crash straight afterwards already finds the
  // port.
  crash_port_.store(port_);
  crash_slot_ = AddCrashAction(&MidiPort::SilenceOnCrash, this);
  return true;
}

void MidiPort::Close() {
  if (port_ == nullptr) return;
  // The action and its pointer go before the port is closed, or a crash during the close could use
  // a port that is half gone.
  RemoveCrashAction(crash_slot_);
  crash_slot_ = -1;
  crash_port_.store(nullptr);
  module_->midi_port_close(port_);
  port_ = nullptr;
}

void MidiPort::SilenceOnCrash(void* self) {
  auto* port = static_cast<MidiPort*>(self);
  // Null when no port is published, in which case there is nothing to silence.
  KordexMidiPort* open = port->crash_port_.load();
  if (open != nullptr) port->module_->midi_port_silence(open);
}

bool MidiPort::Send(const uint8_t* bytes, size_t count) {
  return port_ != nullptr && module_->midi_port_send(port_, bytes, count) != 0;
}

bool MidiPort::Failed() const {
  return port_ != nullptr && module_->midi_port_failed(port_) != 0;
}

std::string MidiPort::Failure() const {
  if (port_ == nullptr) return {};
  char why[256] = "";
  module_->midi_port_failure(port_, why, sizeof why);
  return why;
}

std::string MidiPort::Name() const {
  if (port_ == nullptr) return {};
  char name[256] = "";
  module_->midi_port_name(port_, name, sizeof name);
  return name;
}

}  // namespace platform
