// The sound module's one exported symbol: the table the editor calls through.
// Everything else in the module is hidden (-fvisibility=hidden).
#include <vector>

#include "audio/sound_module_api.h"
#include "audio_device.h"
#include "fm_chip.h"
#include "gm_synth.h"
#include "midi_port.h"
#include "stream_mixer.h"

// The offline chip: writes wait in a list until the rendering reaches them.
// It renders through a stream mixer like the live device, so a second source
// joins both in the same way.
class OfflineFmSource : public sound_module::StreamSource {
 public:
  void Add(const sound_module::TimedWrite& write) { pending_.push_back(write); }
  void MixInto(int64_t, size_t frames, int32_t* accum) override {
    int64_t late = 0;
    sound_module::MixFmSpan(chip_, *this, frames, accum, &late);
  }
  const sound_module::TimedWrite* Front() const {
    return next_ < pending_.size() ? &pending_[next_] : nullptr;
  }
  void Pop() {
    if (++next_ == pending_.size()) pending_.clear(), next_ = 0;
  }

 private:
  sound_module::FmChip chip_;
  std::vector<sound_module::TimedWrite> pending_;
  size_t next_ = 0;
};

struct KordexFmRenderer {
  OfflineFmSource fm;
  sound_module::StreamMixer mixer;
  int64_t rendered = 0;
};

namespace {

KordexFmRenderer* RendererCreate() {
  auto* renderer = new KordexFmRenderer;
  renderer->mixer.Add(&renderer->fm);
  return renderer;
}
void RendererDestroy(KordexFmRenderer* renderer) {
  delete renderer;
}

void RendererWrite(KordexFmRenderer* renderer, int64_t sample, uint16_t reg, uint8_t value) {
  renderer->fm.Add({sample, reg, value});
}

void RendererRender(KordexFmRenderer* renderer, int16_t* out, size_t frames) {
  renderer->mixer.Render(renderer->rendered, frames, out);
  renderer->rendered += static_cast<int64_t>(frames);
}

const KordexSoundModule kModule = {
    KORDEX_SOUND_MODULE_VERSION,
    sizeof(KordexSoundModule),
    sound_module::OpenDevice,
    sound_module::CloseDevice,
    sound_module::QueueWrite,
    sound_module::Position,
    sound_module::DeviceFailed,
    sound_module::Stats,
    RendererCreate,
    RendererDestroy,
    RendererWrite,
    RendererRender,
    sound_module::OpenMidiPort,
    sound_module::CloseMidiPort,
    sound_module::SendMidi,
    sound_module::MidiPortFailed,
    sound_module::MidiPortFailure,
    sound_module::MidiPortName,
    sound_module::SilenceMidiPort,
    sound_module::CreateGmSynth,
    sound_module::DestroyGmSynth,
    sound_module::QueueGmMessage,
    sound_module::AttachGmSynth,
    sound_module::RenderGmSynth,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const KordexSoundModule* kordex_sound_module(
    void) {
  return &kModule;
}
