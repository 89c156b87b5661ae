// The audio output as the editor sees it: the sound module's device, opened
// when playback starts and closed when it ends, so an idle editor runs no
// audio thread. Register writes are queued for absolute frames of the stream;
// the stream's position, as its latest callback reported it, is the clock the
// caller derives its deadlines from.
//
//   frames rendered ──────────────► position.sample   (at position.reported_at)
//   PlayedSample(now)  = the frame being played now, estimated between callbacks
//   WritableSample(now) = PlayedSample(now) + kLeadFrames: the first frame a
//                         write queued now is sure to reach
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "audio/sound_module_api.h"

namespace platform {

inline constexpr char kSoundModuleFile[] = KORDEX_SOUND_MODULE_FILE;

// The module's table, loaded once with LoadModule and checked for its
// version; null with the reason in `why` when the module is missing or does
// not match this editor.
const KordexSoundModule* LoadSoundModule(const std::string& file_name, std::string* why);

struct StreamPosition {
  int64_t sample = 0;  // frames rendered so far: the first frame of the next buffer
  std::chrono::steady_clock::time_point reported_at;
};

class AudioOutput {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kSampleRateHz = KORDEX_SOUND_SAMPLE_RATE_HZ;
  static constexpr int kBufferFrames = KORDEX_SOUND_BUFFER_FRAMES;
  // How far ahead of the played frame writes are queued: one buffer (the one
  // the device may be about to ask for) plus 5 ms for the callback's jitter.
  static constexpr int64_t kLeadFrames = kBufferFrames + kSampleRateHz * 5 / 1000;
  // A stream that reports nothing for this long counts as failed.
  static constexpr std::chrono::milliseconds kStallTimeout{500};
  static constexpr int64_t kNsPerSecond = 1'000'000'000;

  explicit AudioOutput(std::string module_file = kSoundModuleFile);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Loads the module (first time only) and opens the device with a silent
  // chip; the stream starts at frame 0. False with the reason in `why` when
  // the module is missing, or "No audio device: " and SDL's reason when it
  // has no working driver or the device does not play. Opening an open
  // output does nothing.
  bool Open(std::string* why = nullptr);
  // Stops the stream and closes the device; nothing when closed.
  void Close();
  bool IsOpen() const { return device_ != nullptr; }

  // Queues a register write for stream frame `sample`; calls come from one
  // thread in non-decreasing sample order. False when closed or the queue is
  // full. A frame already rendered takes effect at the start of the next buffer.
  bool QueueWrite(int64_t sample, uint16_t reg, uint8_t value);

  StreamPosition Position() const;
  // The frame playing at `now`: between callbacks it advances at the nominal
  // rate from one buffer behind the reported position and never passes it, so
  // it stands still when the device stalls and never goes back.
  int64_t PlayedSample(Clock::time_point now) const;
  int64_t WritableSample(Clock::time_point now) const { return PlayedSample(now) + kLeadFrames; }
  // When PlayedSample reaches `sample`, judged from the latest report
  // (rounded up, so that PlayedSample(WhenPlayed(s)) >= s while the stream
  // keeps its pace).
  Clock::time_point WhenPlayed(int64_t sample) const;
  // When to queue the writes of frame `sample`: the moment WritableSample
  // reaches it, but never earlier than 1 ms from `now` while it has not: a
  // late callback holds the stream clock, and the caller then polls at that
  // pace instead of spinning.
  Clock::time_point WriteDeadline(int64_t sample, Clock::time_point now) const;

  // Stream frames and nanoseconds, the one conversion every output uses:
  // the frames that lie before `ns` (rounded down), the first nanosecond of
  // frame `frames`, and its last, so that FramesAt(t) == f exactly when
  // FirstNsOfFrame(f) <= t <= LatestNsOfFrame(f).
  static constexpr int64_t FramesAt(int64_t ns) { return ns * kSampleRateHz / kNsPerSecond; }
  static constexpr int64_t FirstNsOfFrame(int64_t frames) {
    return (frames * kNsPerSecond + kSampleRateHz - 1) / kSampleRateHz;
  }
  static constexpr int64_t LatestNsOfFrame(int64_t frames) {
    return FirstNsOfFrame(frames + 1) - 1;
  }

  // True once the device stopped or its stream has not moved for
  // kStallTimeout; the caller then closes it.
  bool Failed(Clock::time_point now) const;
  KordexAudioStats Stats() const;

  // The loaded module and the open device, for the sources that join its
  // stream (the GM synthesiser); null while closed.
  const KordexSoundModule* Module() const { return module_; }
  KordexAudioDevice* Device() const { return device_; }

 private:
  std::string module_file_;
  const KordexSoundModule* module_ = nullptr;
  KordexAudioDevice* device_ = nullptr;
};

}  // namespace platform
