// The FM kinds' live device: the chip model's writes go to the audio
// output's queue, and the audio stream is playback's master clock. The
// timeline counts the stream's frames from the first frame a write could
// reach when the device opened:
//
//   Now()         = LatestNsOfFrame(WritableSample(now) - origin)
//   a write at t  → QueueWrite(origin + FramesAt(t))
//   WakeUpAt(t)   = WriteDeadline(origin + FramesAt(t), now)
//   HeardAt(t)    = WhenPlayed(origin + FramesAt(t)), about 752 frames later
//
// "now" is read from the time source it is given (the machine's steady clock
// in the editor).
#pragma once

#include <optional>
#include <string>

#include "audio/audio_output.h"
#include "os/time_source.h"
#include "sound/device_worker.h"
#include "sound/fm_chip_output.h"

namespace sound {

class FmStreamOutput : public FmChipOutput, public PlaybackClock {
 public:
  explicit FmStreamOutput(const platform::TimeSource& time = platform::SteadyTime(),
                          std::string module_file = platform::kSoundModuleFile);
  // A module file of its own (tests: a missing one).
  explicit FmStreamOutput(std::string module_file)
      : FmStreamOutput(platform::SteadyTime(), std::move(module_file)) {}

  void PrepareOpen(uint8_t kind) override;
  void DropPrepared() override;
  PlaybackClock* StreamClock() override { return IsOpen() ? this : nullptr; }
  bool Failed() override;

  TimelineNs Now() override;
  SteadyTime WakeUpAt(TimelineNs when) override;
  SteadyTime HeardAt(TimelineNs when) override;

  // Where closing the stream goes (null: Close waits for it); the next Open
  // waits for what is still under way there.
  void SetCloser(DeviceWorker* worker) { closer_ = worker; }

  // Why the last Open failed.
  const platform::UserMessage& OpenFailure() const { return failure_; }
  platform::AudioOutput& Audio() { return audio_; }

 protected:
  StreamStart OpenStream() override;
  void CloseStream() override;
  void WriteFrame(int64_t frame, uint16_t reg, uint8_t value) override;

 private:
  const platform::TimeSource& time_;
  platform::AudioOutput audio_;
  platform::UserMessage failure_;
  bool dropped_ = false;  // the queue refused a write: the device is not keeping up
  DeviceWorker* closer_ = nullptr;
  // What PrepareOpen found, until an Open takes it (empty: the stream is open).
  std::optional<platform::UserMessage> prepared_;

  platform::UserMessage OpenAudio();
};

}  // namespace sound
