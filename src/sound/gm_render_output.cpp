/*
 * Queues MIDI messages by frame and renders them on demand, so the caller's RenderUntil calls, not
 * a device, move time forward.
 */
#include "sound/gm_render_output.h"

#include "audio/audio_output.h"

namespace sound {

GmRenderOutput::GmRenderOutput(std::string soundfont, std::string module_file)
    : soundfont_(std::move(soundfont)), synth_(std::move(module_file)) {}

platform::UserMessage GmRenderOutput::Open(uint8_t kind, uint16_t) {
  if (kind != sdSBMidi && kind != sdMPU401) return platform::UserMessage::Error("Not a MIDI card.");
  // Close leaves the synthesiser loaded, so opening again without Unload skips the load.
  if (synth_.IsLoaded()) return {};
  failure_ = {};
  std::string why;
  if (!synth_.Load(soundfont_.empty() ? platform::GmSoundfontPath() : soundfont_, &why)) {
    failure_ = platform::UserMessage::Error(why);
  }
  return failure_;
}

void GmRenderOutput::SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) {
  synth_.Queue(platform::AudioOutput::FramesAt(when), bytes, count);
}

void GmRenderOutput::RenderUntil(int64_t end, std::vector<int16_t>& out) {
  if (end <= position()) return;
  const size_t frames = static_cast<size_t>(end - position());
  const size_t at = out.size();
  // Two values per frame: at position 100 with end 150, an out of 40 values grows to 140 and
  // rendering starts at index 40.
  out.resize(at + 2 * frames);
  Render(out.data() + at, frames);
}

}  // namespace sound
