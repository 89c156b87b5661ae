// The chip model at the FM port and the way from its register writes to
// stream frames.
#include "sound/fm_chip_output.h"

#include <algorithm>

namespace sound {

bool FmChipOutput::Open(uint8_t /*kind*/, uint16_t port) {
  Close();
  const std::optional<int64_t> origin = OpenStream();
  if (!origin) return false;
  origin_ = *origin;
  last_frame_ = origin_;
  chip_.emplace(static_cast<FmRegisterWriter*>(this), port);
  return true;
}

void FmChipOutput::Close() {
  if (!chip_) return;
  chip_.reset();
  CloseStream();
}

OplPortIo* FmChipOutput::FmPorts() {
  return chip_ ? &ports_ : nullptr;
}

void FmChipOutput::StampedPorts::Out(uint16_t port, uint8_t value) {
  if (!owner_.chip_) return;
  owner_.chip_->SetEventTime(SoundEventTime());
  owner_.chip_->Out(port, value);
}

uint8_t FmChipOutput::StampedPorts::In(uint16_t port) {
  return owner_.chip_ ? owner_.chip_->In(port) : 0xFF;
}

void FmChipOutput::WriteRegister(TimelineNs when, uint16_t reg, uint8_t value) {
  // The stream takes its writes in order: a write stamped before one already
  // sent (a stop at a moment the last pass had passed) goes with it.
  const int64_t frame = std::max(origin_ + FramesAt(std::max<TimelineNs>(when, 0)), last_frame_);
  last_frame_ = frame;
  if (observer_) observer_(frame, reg, value);
  WriteFrame(frame, reg, value);
}

}  // namespace sound
