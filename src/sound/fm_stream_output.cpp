// The live FM device: the audio output opened for a playback and closed
// after it, its stream the clock of the timeline.
#include "sound/fm_stream_output.h"

namespace sound {

using platform::AudioOutput;

FmStreamOutput::FmStreamOutput(const platform::TimeSource& time, std::string module_file)
    : time_(time), audio_(std::move(module_file)) {}

platform::UserMessage FmStreamOutput::OpenAudio() {
  std::string why;
  if (audio_.Open(&why)) return {};
  return platform::UserMessage::Error(why.empty() ? "No audio device." : why);
}

void FmStreamOutput::PrepareOpen(uint8_t kind) {
  // The outcome is kept even when it is a failure, so the next OpenStream reports it instead of
  // trying the device a second time.
  if (kind == sdOPL2 || kind == sdOPL3) prepared_ = OpenAudio();
}

void FmStreamOutput::DropPrepared() {
  if (!prepared_) return;
  prepared_.reset();
  audio_.Close();
}

FmChipOutput::StreamStart FmStreamOutput::OpenStream() {
  dropped_ = false;
  // A close posted earlier works on the same audio_; opening before it has run would let it shut
  // the new stream.
  if (closer_ != nullptr) closer_->WaitUntilIdle();
  if (prepared_) {
    failure_ = *prepared_;
    prepared_.reset();
  } else {
    failure_ = OpenAudio();
  }
  if (!failure_.Empty()) return {std::nullopt, failure_};
  return {audio_.WritableSample(time_.Now()), {}};
}

void FmStreamOutput::CloseStream() {
  if (closer_ != nullptr) {
    // The job holds a bare this, so the object must outlive whatever is posted to the worker.
    closer_->Post([this] { audio_.Close(); });
  } else {
    audio_.Close();
  }
}

void FmStreamOutput::WriteFrame(int64_t frame, uint16_t reg, uint8_t value) {
  // A refused write is neither retried nor reported here; the flag stays set until the next
  // OpenStream and shows through Failed.
  if (!audio_.QueueWrite(frame, reg, value)) dropped_ = true;
}

bool FmStreamOutput::Failed() {
  return IsOpen() && (dropped_ || audio_.Failed(time_.Now()));
}

TimelineNs FmStreamOutput::Now() {
  if (!IsOpen()) return 0;
  // With the origin at frame 5,000 and frame 5,480 writable, the timeline stands at frame 480,
  // given in nanoseconds.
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
