// The "SB MIDI Out" card on Linux: the built-in General MIDI synthesiser
// (platform/gm_synth.h) mixed into the audio stream that also carries the FM
// chip, with the stream as the playback clock. The soundfont is loaded when
// the card is opened (each playback's SoundInit), never at start-up. The port
// number of the configuration chooses no device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/audio_output.h"
#include "audio/gm_synth.h"
#include "os/time_source.h"
#include "sound/device_worker.h"
#include "sound/sound_layer.h"

namespace sound {

class GmSynthOutput : public SoundOutput, public MidiMessageSink, public PlaybackClock {
 public:
  // "now" is read from `time` (the machine's steady clock in the editor).
  explicit GmSynthOutput(const platform::TimeSource& time = platform::SteadyTime(),
                         std::string module_file = KORDEX_SOUND_MODULE_FILE);

  // For sdSBMidi: loads the soundfont (GmSoundfontPath), opens the audio
  // stream and mixes the synthesiser into it; the reason when any of it fails.
  platform::UserMessage Open(uint8_t kind, uint16_t port) override;
  // Lets the messages sent so far reach the stream, then unloads and closes
  // (on the closer, when there is one).
  void Close() override;
  void PrepareOpen(uint8_t kind) override;
  void DropPrepared() override;
  MidiMessageSink* MidiSink() override { return audio_.IsOpen() ? this : nullptr; }
  PlaybackClock* StreamClock() override { return audio_.IsOpen() ? this : nullptr; }
  bool Failed() override;

  // Queued for the stream frame of `when`.
  void SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) override;
  // The stream's writable frame (what is due now still lands on its frame),
  // in nanoseconds.
  TimelineNs Now() override;

  // Where the end of Close goes (null: Close waits for it); the next Open
  // waits for what is still under way there.
  void SetCloser(DeviceWorker* worker) { closer_ = worker; }

  // Why the last Open failed.
  const platform::UserMessage& OpenFailure() const { return failure_; }
  const platform::AudioOutput& Audio() const { return audio_; }

 private:
  const platform::TimeSource& time_;
  platform::AudioOutput audio_;
  platform::GmSynth synth_;
  platform::UserMessage failure_;
  int64_t last_frame_ = 0;  // the latest frame a message was queued for
  DeviceWorker* closer_ = nullptr;

  // What PrepareOpen found, until an Open takes it (empty: it plays).
  std::optional<platform::UserMessage> prepared_;

  // Loads the soundfont and mixes the synthesiser into a new stream.
  platform::UserMessage OpenNow();
  // Lets the queued messages reach the stream, then unloads and closes.
  void Finish();
};

}  // namespace sound
