/*
 * Drives one synthesiser of the sound module, either live or offline. After Attach, Queue passes
 * messages straight to the module and Render does nothing; otherwise Queue collects them in
 * pending_ and Render hands them over as their frames come due. Load must come before either use,
 * and Unload discards what is still pending.
 */
#include "audio/gm_synth.h"

#include <algorithm>
#include <cstdlib>

#include "audio/audio_output.h"

namespace platform {

std::string GmSoundfontPath() {
  const char* chosen = std::getenv("KORDEX_SOUNDFONT");
  // A variable that is set but empty counts as not set.
  return chosen != nullptr && *chosen != '\0' ? chosen : kDefaultGmSoundfont;
}

GmSynth::GmSynth(std::string module_file) : module_file_(std::move(module_file)) {}

GmSynth::~GmSynth() {
  Unload();
}

bool GmSynth::Load(const std::string& path, std::string* why) {
  if (synth_ != nullptr) return true;
  if (module_ == nullptr) module_ = LoadSoundModule(module_file_, why);
  if (module_ == nullptr) return false;
  char error[512] = "";
  synth_ = module_->gm_synth_create(path.c_str(), error, sizeof error);
  if (synth_ == nullptr && why != nullptr) *why = error;
  attached_ = false;
  pending_.clear();
  // Offline frames count from 0 again for each newly loaded synthesiser.
  position_ = 0;
  return synth_ != nullptr;
}

void GmSynth::Unload() {
  if (synth_ == nullptr) return;
  module_->gm_synth_destroy(synth_);
  synth_ = nullptr;
  attached_ = false;
  pending_.clear();
}

bool GmSynth::Attach(AudioOutput& output) {
  if (synth_ == nullptr || output.Device() == nullptr) return false;
  // If the module refuses, attached_ stays false and messages go on being collected for offline
  // rendering.
  attached_ = module_->gm_synth_attach(synth_, output.Device()) != 0;
  return attached_;
}

bool GmSynth::Queue(int64_t sample, const uint8_t* bytes, size_t count) {
  // Pending holds three bytes, so a longer message would overrun it in the copy below.
  if (synth_ == nullptr || count == 0 || count > 3) return false;
  if (attached_) return module_->gm_synth_queue(synth_, sample, bytes, count) != 0;
  Pending message{sample, {0, 0, 0}, static_cast<uint8_t>(count)};
  std::copy_n(bytes, count, message.bytes.begin());
  pending_.push_back(message);
  return true;
}

void GmSynth::Render(int16_t* out, size_t frames) {
  if (synth_ == nullptr || attached_) return;
  // The module's queue is bounded: hand over only what this span needs,
  // rendering in parts when more is due than it holds.
  const int64_t end = position_ + static_cast<int64_t>(frames);
  while (position_ < end) {
    // Looking at the front alone is enough because messages arrive in non-decreasing frame order.
    while (!pending_.empty() && pending_.front().sample < end) {
      const Pending& next = pending_.front();
      // A refused message stays at the front and is offered again once the next part has been
      // rendered.
      if (module_->gm_synth_queue(synth_, next.sample, next.bytes.data(), next.count) == 0) break;
      pending_.pop_front();
    }
    int64_t until = end;
    if (!pending_.empty() && pending_.front().sample < end) {
      // Renders up to the first message the queue would not take, but at least one frame, so that
      // the loop advances. With position_ 100, end 600 and that message at 250, this part has 150
      // frames; were the message due at 100, it would have one.
      until = std::max(position_ + 1, pending_.front().sample);
    }
    const size_t n = static_cast<size_t>(until - position_);
    module_->gm_synth_render(synth_, out, n);
    out += 2 * n;
    position_ = until;
  }
}

std::vector<int16_t> GmSynth::Render(size_t frames) {
  std::vector<int16_t> out(2 * frames);
  Render(out.data(), frames);
  return out;
}

}  // namespace platform
