// The chip model at the FM port and the way from its register writes to
// stream frames.
#include "sound/fm_chip_output.h"

#include <algorithm>

#include "audio/audio_output.h"

namespace sound {

platform::UserMessage FmChipOutput::Open(uint8_t /*kind*/, uint16_t port) {
  Close();
  StreamStart start = OpenStream();
  if (!start.origin) {
    if (start.failure.Empty()) start.failure = platform::UserMessage::Error("No audio stream.");
    return start.failure;
  }
  origin_ = *start.origin;
  last_frame_ = origin_;
  chip_.emplace(static_cast<FmRegisterWriter*>(this), port);
  return {};
}

void FmChipOutput::Close() {
  if (!chip_) return;
  chip_.reset();
  CloseStream();
}

void FmChipOutput::SetEventTime(TimelineNs when) {
  if (chip_) chip_->SetEventTime(when);
}

OplPortIo* FmChipOutput::FmPorts() {
  return chip_ ? &*chip_ : nullptr;
}

void FmChipOutput::WriteRegister(TimelineNs when, uint16_t reg, uint8_t value) {
  // The stream takes its writes in order: a write stamped before one already
  // sent (a stop at a moment the last pass had passed) goes with it.
  const int64_t frame = std::max(
      origin_ + platform::AudioOutput::FramesAt(std::max<TimelineNs>(when, 0)), last_frame_);
  last_frame_ = frame;
  if (observer_) observer_(frame, reg, value);
  WriteFrame(frame, reg, value);
}

}  // namespace sound
