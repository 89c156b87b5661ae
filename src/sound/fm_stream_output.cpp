// The live FM device: the audio output opened for a playback and closed
// after it, its stream the clock of the timeline.
#include "sound/fm_stream_output.h"

namespace sound {

using platform::AudioOutput;

FmStreamOutput::FmStreamOutput(const platform::TimeSource& time, std::string module_file)
    : time_(time), audio_(std::move(module_file)) {}

FmChipOutput::StreamStart FmStreamOutput::OpenStream() {
  failure_ = {};
  dropped_ = false;
  if (closer_ != nullptr) closer_->WaitUntilIdle();
  std::string why;
  if (!audio_.Open(&why)) {
    failure_ = platform::UserMessage::Error(why);
    return {std::nullopt, failure_};
  }
  return {audio_.WritableSample(time_.Now()), {}};
}

void FmStreamOutput::CloseStream() {
  if (closer_ != nullptr) {
    closer_->Post([this] { audio_.Close(); });
  } else {
    audio_.Close();
  }
}

void FmStreamOutput::WriteFrame(int64_t frame, uint16_t reg, uint8_t value) {
  if (!audio_.QueueWrite(frame, reg, value)) dropped_ = true;
}

bool FmStreamOutput::Failed() {
  return IsOpen() && (dropped_ || audio_.Failed(time_.Now()));
}

TimelineNs FmStreamOutput::Now() {
  if (!IsOpen()) return 0;
  return AudioOutput::LatestNsOfFrame(audio_.WritableSample(time_.Now()) - Origin());
}

PlaybackClock::SteadyTime FmStreamOutput::WakeUpAt(TimelineNs when) {
  const auto now = time_.Now();
  if (!IsOpen()) return now;
  return audio_.WriteDeadline(Origin() + AudioOutput::FramesAt(when), now);
}

PlaybackClock::SteadyTime FmStreamOutput::HeardAt(TimelineNs when) {
  if (!IsOpen()) return time_.Now();
  return audio_.WhenPlayed(Origin() + AudioOutput::FramesAt(when));
}

}  // namespace sound
