#include "sound/midi_port_output.h"

#include <cstdlib>

#include "sound/system_timer.h"

namespace sound {

MidiPortOutput::MidiPortOutput(std::string module_file) : port_(std::move(module_file)) {}

bool MidiPortOutput::Open(uint8_t kind, uint16_t) {
  if (kind != sdMPU401) return false;
  const char* filter = std::getenv("KORDEX_MIDI_PORT");
  last_error_.clear();
  lateness_ns_.clear();
  ideal_ns_.clear();
  if (!port_.Open(filter != nullptr ? filter : "", &last_error_)) return false;
  port_name_ = port_.Name();
  return true;
}

void MidiPortOutput::Close() {
  port_.Close();
}

void MidiPortOutput::SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) {
  port_.Send(bytes, count);
  // Measured where the message leaves Kordex: the sequencer's timeline is the
  // system clock while no audio stream plays.
  if (lateness_ns_.size() < kMaxLatenessRecords) {
    lateness_ns_.push_back(ReadClock() - when);
    ideal_ns_.push_back(when);
  }
}

}  // namespace sound
