// The FM kinds' device, whatever stream it renders into: the chip model
// stands at the FM port, and every register write that reaches it goes on to
// the stream's frame of the sound layer's event time. A new timeline starts
// at each Open, on the stream's frame `origin`.
//
//   SoundNoteOn ... ──► FM driver ──► ports (stamped with the event time)
//        ──► chip model ──► frame = origin + FramesAt(when) ──► WriteFrame
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "sound/opl_port_model.h"
#include "sound/sound_events.h"
#include "sound/sound_layer.h"

namespace sound {

class FmChipOutput : public SoundOutput, private FmRegisterWriter {
 public:
  // Sees every register write with its stream frame (tests, benchmarks).
  using WriteObserver = std::function<void(int64_t frame, uint16_t reg, uint8_t value)>;

  // Opens the stream and puts a chip at port; the reason when the stream
  // does not open.
  platform::UserMessage Open(uint8_t kind, uint16_t port) override;
  void Close() override;
  void SetEventTime(TimelineNs when) override;
  OplPortIo* FmPorts() override;
  bool IsOpen() const { return chip_.has_value(); }

  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
  // The stream frame the timeline starts on.
  int64_t Origin() const { return origin_; }

 protected:
  // Opens the stream and answers the frame the new timeline starts on, or
  // why it did not open.
  struct StreamStart {
    std::optional<int64_t> origin;
    platform::UserMessage failure;
  };
  virtual StreamStart OpenStream() = 0;
  virtual void CloseStream() = 0;
  // A register write for a stream frame; frames never decrease.
  virtual void WriteFrame(int64_t frame, uint16_t reg, uint8_t value) = 0;

 private:
  void WriteRegister(TimelineNs when, uint16_t reg, uint8_t value) override;

  std::optional<OplPortModel> chip_;
  WriteObserver observer_;
  int64_t origin_ = 0;
  int64_t last_frame_ = 0;
};

}  // namespace sound
