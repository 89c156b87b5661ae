// The General MIDI synthesiser, as the editor sees it: the sound module's
// FluidSynth with one soundfont, either mixed into an open audio output's
// stream (the live GM card) or rendered offline as fast as the CPU allows (a
// song written to a WAV file). Messages are queued for absolute stream frames
// and applied at their frames; FluidSynth starts a voice at its next 64-frame
// block, so a note sounds at most 63 frames after its frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "audio/sound_module_api.h"

namespace platform {

class AudioOutput;

// The soundfont Kordex plays with: $KORDEX_SOUNDFONT when set and not empty,
// else the system's default General MIDI soundfont.
std::string GmSoundfontPath();
inline constexpr char kDefaultGmSoundfont[] = "/usr/share/sounds/sf2/default-GM.sf2";

class GmSynth {
 public:
  static constexpr int kSampleRateHz = KORDEX_SOUND_SAMPLE_RATE_HZ;
  // The most a note can sound after its frame.
  static constexpr int64_t kBlockFrames = 64;

  explicit GmSynth(std::string module_file = KORDEX_SOUND_MODULE_FILE);
  ~GmSynth();
  GmSynth(const GmSynth&) = delete;
  GmSynth& operator=(const GmSynth&) = delete;

  // Loads the module (first time only) and the soundfont at `path`; false
  // with the reason when the module is missing or the file is missing, empty
  // or not a soundfont. Loading a loaded synthesiser does nothing.
  bool Load(const std::string& path, std::string* why = nullptr);
  // Ends the synthesiser (and its part of any stream); nothing when unloaded.
  void Unload();
  bool IsLoaded() const { return synth_ != nullptr; }

  // Mixes the loaded synthesiser into the open output's stream; unload it
  // before the output closes. False when not loaded or the stream is full.
  bool Attach(AudioOutput& output);

  // A whole channel message for stream frame `sample`, in non-decreasing
  // order. Attached: queued for the audio callback (false when its queue is
  // full). Offline: kept until Render reaches it.
  bool Queue(int64_t sample, const uint8_t* bytes, size_t count);

  // Offline (never attached): renders the next `frames` frames, interleaved
  // stereo, into `out` (2 * frames values).
  void Render(int16_t* out, size_t frames);
  std::vector<int16_t> Render(size_t frames);
  int64_t position() const { return position_; }

 private:
  struct Pending {
    int64_t sample;
    std::array<uint8_t, 3> bytes;
    uint8_t count;
  };

  std::string module_file_;
  const KordexSoundModule* module_ = nullptr;
  KordexGmSynth* synth_ = nullptr;
  bool attached_ = false;
  std::deque<Pending> pending_;
  int64_t position_ = 0;
};

}  // namespace platform
