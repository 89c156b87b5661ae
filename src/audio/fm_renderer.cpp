/*
 * Feeds register writes to a chip of the sound module and renders its output on request, counting
 * the frames in position_. Open has to succeed first: until then writes are dropped and nothing is
 * rendered.
 */
#include "audio/fm_renderer.h"

#include "audio/audio_output.h"

namespace platform {

FmRenderer::~FmRenderer() {
  if (renderer_ != nullptr) module_->renderer_destroy(renderer_);
}

bool FmRenderer::Open(std::string* why, const std::string& module_file) {
  if (renderer_ != nullptr) return true;
  module_ = LoadSoundModule(module_file, why);
  if (module_ == nullptr) return false;
  renderer_ = module_->renderer_create();
  position_ = 0;
  return true;
}

void FmRenderer::Write(int64_t sample, uint16_t reg, uint8_t value) {
  if (renderer_ != nullptr) module_->renderer_write(renderer_, sample, reg, value);
}

void FmRenderer::Render(int16_t* out, size_t frames) {
  if (renderer_ == nullptr) return;
  module_->renderer_render(renderer_, out, frames);
  position_ += static_cast<int64_t>(frames);
}

std::vector<int16_t> FmRenderer::Render(size_t frames) {
  // Two values per frame, zeroed at the start, so without an open renderer the result is silence.
  std::vector<int16_t> out(2 * frames);
  Render(out.data(), frames);
  return out;
}

}  // namespace platform
