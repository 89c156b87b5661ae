#include "audio/midi_port.h"

#include "audio/audio_output.h"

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
  if (port_ == nullptr && why != nullptr) *why = error;
  return port_ != nullptr;
}

void MidiPort::Close() {
  if (port_ == nullptr) return;
  module_->midi_port_close(port_);
  port_ = nullptr;
}

bool MidiPort::Send(const uint8_t* bytes, size_t count) {
  return port_ != nullptr && module_->midi_port_send(port_, bytes, count) != 0;
}

bool MidiPort::Failed() const {
  return port_ != nullptr && module_->midi_port_failed(port_) != 0;
}

std::string MidiPort::Name() const {
  if (port_ == nullptr) return {};
  char name[256] = "";
  module_->midi_port_name(port_, name, sizeof name);
  return name;
}

}  // namespace platform
