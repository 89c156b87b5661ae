/*
 * Sends each MIDI message to the system port at once and records how late it left. Opening takes
 * either the result PrepareOpen stored or a fresh attempt, after waiting for a close still running
 * on the worker.
 */
#include "sound/midi_port_output.h"

#include <chrono>
#include <cstdlib>

namespace sound {

MidiPortOutput::MidiPortOutput(const platform::TimeSource& time, std::string module_file)
    : time_(time), port_(std::move(module_file)) {}

platform::UserMessage MidiPortOutput::OpenNow() {
  const char* filter = std::getenv("KORDEX_MIDI_PORT");
  std::string why;
  if (port_.Open(filter != nullptr ? filter : "", &why)) return {};
  return platform::UserMessage::Error(why);
}

void MidiPortOutput::PrepareOpen(uint8_t kind) {
  if (kind == sdMPU401) prepared_ = OpenNow();
}

void MidiPortOutput::DropPrepared() {
  // Without a stored result the port may belong to a playback, so it is left alone.
  if (!prepared_) return;
  prepared_.reset();
  port_.Close();
}

platform::UserMessage MidiPortOutput::Open(uint8_t kind, uint16_t) {
  if (kind != sdMPU401) return platform::UserMessage::Error("Not an MPU-401 card.");
  // The pending close acts on the same port_ and would otherwise shut the port opened below.
  if (closer_ != nullptr) closer_->WaitUntilIdle();
  lateness_ns_.clear();
  ideal_ns_.clear();
  if (prepared_) {
    failure_ = *prepared_;
    prepared_.reset();
  } else {
    failure_ = OpenNow();
  }
  if (failure_.Empty()) port_name_ = port_.Name();
  return failure_;
}

platform::UserMessage MidiPortOutput::FailureReason() {
  const std::string why = port_.Failure();
  return why.empty() ? platform::UserMessage{} : platform::UserMessage::Error(why);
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
    // Due at 1,000,000 ns and sent at 1,250,000 gives 250,000; a message sent early gives a
    // negative value. Both lists grow together, so equal indexes describe the same message.
    lateness_ns_.push_back(now_ns - when);
    ideal_ns_.push_back(when);
  }
}

}  // namespace sound
