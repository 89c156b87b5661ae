// The live FM device: the audio output opened for a playback and closed
// after it, its stream the clock of the timeline.
#include "sound/fm_stream_output.h"

#include <chrono>

namespace sound {

using platform::AudioOutput;

std::optional<int64_t> FmStreamOutput::OpenStream() {
  why_.clear();
  dropped_ = false;
  if (!audio_.Open(&why_)) return std::nullopt;
  return audio_.WritableSample(AudioOutput::Clock::now());
}

void FmStreamOutput::CloseStream() {
  audio_.Close();
}

void FmStreamOutput::WriteFrame(int64_t frame, uint16_t reg, uint8_t value) {
  if (!audio_.QueueWrite(frame, reg, value)) dropped_ = true;
}

bool FmStreamOutput::Failed() {
  return IsOpen() && (dropped_ || audio_.Failed(AudioOutput::Clock::now()));
}

TimelineNs FmStreamOutput::Now() {
  if (!IsOpen()) return 0;
  return LatestNsOfFrame(audio_.WritableSample(AudioOutput::Clock::now()) - Origin());
}

PlaybackClock::SteadyTime FmStreamOutput::WakeUpAt(TimelineNs when) {
  const auto now = AudioOutput::Clock::now();
  if (!IsOpen()) return now;
  return audio_.WriteDeadline(Origin() + FramesAt(when), now);
}

PlaybackClock::SteadyTime FmStreamOutput::HeardAt(TimelineNs when) {
  if (!IsOpen()) return AudioOutput::Clock::now();
  return audio_.WhenPlayed(Origin() + FramesAt(when));
}

}  // namespace sound
