// The GM card offline, for writing a song to a WAV file (--render-wav with
// --card gm): the sequencer runs on a virtual clock with this output attached
// as the MIDI device, and the caller renders the frames as it goes. The
// timeline's nanoseconds count from frame 0 of the render.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/gm_synth.h"
#include "sound/sound_layer.h"

namespace sound {

class GmRenderOutput : public SoundOutput, public MidiMessageSink {
 public:
  static constexpr int kSampleRateHz = platform::GmSynth::kSampleRateHz;

  // `soundfont` empty: GmSoundfontPath() at Open.
  explicit GmRenderOutput(std::string soundfont = {},
                          std::string module_file = KORDEX_SOUND_MODULE_FILE);

  // For the MIDI kinds: loads the soundfont; the reason when the module or
  // the soundfont is missing, empty or not a soundfont. The render's
  // position starts at frame 0.
  platform::UserMessage Open(uint8_t kind, uint16_t port) override;
  // Keeps the synthesiser: the frames after the last message (the tail of
  // the song) are still to be rendered. Unload ends it.
  void Close() override {}
  MidiMessageSink* MidiSink() override { return synth_.IsLoaded() ? this : nullptr; }

  void SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) override;

  // Renders the next `frames` frames (interleaved stereo, 2 * frames values).
  void Render(int16_t* out, size_t frames) { synth_.Render(out, frames); }
  // Renders up to (not including) frame `end`, appending to `out`.
  void RenderUntil(int64_t end, std::vector<int16_t>& out);
  int64_t position() const { return synth_.position(); }
  void Unload() { synth_.Unload(); }

  // Why the last Open failed.
  const platform::UserMessage& OpenFailure() const { return failure_; }

 private:
  std::string soundfont_;
  platform::GmSynth synth_;
  platform::UserMessage failure_;
};

}  // namespace sound
