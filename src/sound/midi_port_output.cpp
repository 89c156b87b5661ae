#include "sound/midi_port_output.h"

#include <chrono>
#include <cstdlib>

namespace sound {

MidiPortOutput::MidiPortOutput(const platform::TimeSource& time, std::string module_file)
    : time_(time), port_(std::move(module_file)) {}

platform::UserMessage MidiPortOutput::Open(uint8_t kind, uint16_t) {
  if (kind != sdMPU401) return platform::UserMessage::Error("Not an MPU-401 card.");
  if (closer_ != nullptr) closer_->WaitUntilIdle();
  const char* filter = std::getenv("KORDEX_MIDI_PORT");
  failure_ = {};
  lateness_ns_.clear();
  ideal_ns_.clear();
  std::string why;
  if (!port_.Open(filter != nullptr ? filter : "", &why)) {
    failure_ = platform::UserMessage::Error(why);
    return failure_;
  }
  port_name_ = port_.Name();
  return {};
}

void MidiPortOutput::Close() {
  if (closer_ != nullptr) {
    closer_->Post([this] { port_.Close(); });
  } else {
    port_.Close();
  }
}

void MidiPortOutput::SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) {
  port_.Send(bytes, count);
  // Measured where the message leaves Kordex: the sequencer's timeline is the
  // system clock while no audio stream plays.
  if (lateness_ns_.size() < kMaxLatenessRecords) {
    const int64_t now_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time_.Now().time_since_epoch())
            .count();
    lateness_ns_.push_back(now_ns - when);
    ideal_ns_.push_back(when);
  }
}

}  // namespace sound
