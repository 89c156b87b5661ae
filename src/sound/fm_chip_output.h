// The FM kinds' device, whatever stream it renders into: the chip model
// stands at the FM port, and every register write that reaches it goes on to
// the stream's frame of the sound layer's event time. A new timeline starts
// at each Open, on the stream's frame `origin`.
//
//   SoundNoteOn ... ──► FM code ──► ports (stamped with SoundEventTime())
//        ──► chip model ──► frame = origin + FramesAt(when) ──► WriteFrame
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "sound/opl_chip_model.h"
#include "sound/sound_events.h"
#include "sound/sound_layer.h"

namespace sound {

// The 48,000 Hz stream's frames that lie before `ns`, and the last nanosecond
// whose frame is `frames` (FramesAt(t) <= f exactly when t <= LatestNsOfFrame(f)).
constexpr int64_t kStreamRateHz = 48'000;
constexpr int64_t FramesAt(TimelineNs ns) {
  return ns * kStreamRateHz / kNsPerSecond;
}
constexpr TimelineNs LatestNsOfFrame(int64_t frames) {
  return ((frames + 1) * kNsPerSecond + kStreamRateHz - 1) / kStreamRateHz - 1;
}

class FmChipOutput : public SoundOutput, private FmRegisterWriter {
 public:
  // Sees every register write with its stream frame (tests, benchmarks).
  using WriteObserver = std::function<void(int64_t frame, uint16_t reg, uint8_t value)>;

  // Opens the stream and puts a chip at port; false when the stream does not open.
  bool Open(uint8_t kind, uint16_t port) override;
  void Close() override;
  OplPortIo* FmPorts() override;
  bool IsOpen() const { return chip_.has_value(); }

  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
  // The stream frame the timeline starts on.
  int64_t Origin() const { return origin_; }

 protected:
  // Opens the stream and answers the frame the new timeline starts on.
  virtual std::optional<int64_t> OpenStream() = 0;
  virtual void CloseStream() = 0;
  // A register write for a stream frame; frames never decrease.
  virtual void WriteFrame(int64_t frame, uint16_t reg, uint8_t value) = 0;

 private:
  // The ports the FM code is given: each access is stamped with the sound
  // layer's event time before it reaches the chip.
  class StampedPorts : public OplPortIo {
   public:
    explicit StampedPorts(FmChipOutput& owner) : owner_(owner) {}
    void Out(uint16_t port, uint8_t value) override;
    uint8_t In(uint16_t port) override;

   private:
    FmChipOutput& owner_;
  };

  void WriteRegister(TimelineNs when, uint16_t reg, uint8_t value) override;

  std::optional<OplChipModel> chip_;
  StampedPorts ports_{*this};
  WriteObserver observer_;
  int64_t origin_ = 0;
  int64_t last_frame_ = 0;
};

}  // namespace sound
