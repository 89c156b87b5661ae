// The offline playback loop: step the sequencer at each due time of a
// virtual clock, render the chip up to it first, so every write lands on the
// frame its time names.
#include "sound/song_renderer.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/audio_output.h"
#include "audio/fm_renderer.h"
#include "document/model/playback_state.h"
#include "sound/gm_render_output.h"

namespace sound {
namespace {

// A clock that stands where the render loop puts it.
class VirtualClock : public PlaybackClock {
 public:
  TimelineNs Now() override { return now_; }
  void Set(TimelineNs when) { now_ = when; }

 private:
  TimelineNs now_ = 0;
};

// The FM device of an offline render: the module's chip without an audio
// device, its timeline starting on frame 0.
class FmRenderOutput : public FmChipOutput {
 public:
  platform::FmRenderer* Renderer() { return renderer_.get(); }

 protected:
  StreamStart OpenStream() override {
    renderer_ = std::make_unique<platform::FmRenderer>();
    std::string why;
    if (!renderer_->Open(&why)) {
      renderer_.reset();
      return {std::nullopt, platform::UserMessage::Error(why)};
    }
    return {0, {}};
  }
  void CloseStream() override {}
  void WriteFrame(int64_t frame, uint16_t reg, uint8_t value) override {
    if (renderer_) renderer_->Write(frame, reg, value);
  }

 private:
  std::unique_ptr<platform::FmRenderer> renderer_;
};

// The synthesiser of a render and the render's own sound layer driving it:
// the FM chip for the FM cards, the GM synthesiser for General MIDI.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // The sequencer's card for this device.
  virtual SoundCard Card() const = 0;
  virtual SoundLayer& Layer() = 0;
  // True once the first step opened the synthesiser.
  virtual bool Opened() = 0;
  virtual int64_t position() = 0;
  virtual void Render(int16_t* out, size_t frames) = 0;
};

class FmRenderDevice : public RenderDevice {
 public:
  FmRenderDevice(RenderCard card, FmChipOutput::WriteObserver observer) : card_(card) {
    output_.SetWriteObserver(std::move(observer));
  }

  SoundCard Card() const override {
    return card_ == RenderCard::kAdlib ? SoundCard::kAdlib : SoundCard::kSbPro;
  }
  SoundLayer& Layer() override { return layer_; }
  bool Opened() override { return output_.Renderer() != nullptr; }
  int64_t position() override { return output_.Renderer()->position(); }
  void Render(int16_t* out, size_t frames) override { output_.Renderer()->Render(out, frames); }

 private:
  RenderCard card_;
  FmRenderOutput output_;
  SoundLayer layer_{&output_, nullptr};
};

class GmRenderDevice : public RenderDevice {
 public:
  ~GmRenderDevice() override { output_.Unload(); }

  SoundCard Card() const override { return SoundCard::kSbMidi; }
  SoundLayer& Layer() override { return layer_; }
  bool Opened() override { return output_.MidiSink() != nullptr; }
  int64_t position() override { return output_.position(); }
  void Render(int16_t* out, size_t frames) override { output_.Render(out, frames); }

 private:
  GmRenderOutput output_;
  SoundLayer layer_{nullptr, &output_};
};

constexpr size_t kChunkFrames = 4800;

// Renders the device up to (not including) `frame`.
class ChunkedRender {
 public:
  ChunkedRender(RenderDevice& device, const FrameSink& sink)
      : device_(device), sink_(sink), buffer_(2 * kChunkFrames) {}

  bool UpTo(int64_t frame) {
    while (device_.position() < frame) {
      const size_t frames =
          static_cast<size_t>(std::min<int64_t>(frame - device_.position(), kChunkFrames));
      device_.Render(buffer_.data(), frames);
      frames_ += static_cast<int64_t>(frames);
      if (!sink_(buffer_.data(), frames)) return false;
    }
    return true;
  }
  int64_t frames() const { return frames_; }

  // After the stop: renders on, 10 ms at a time, until a stretch is below
  // -90 dBFS (the released notes have faded) or frame `latest`; a sound
  // still heard there fades out over 10 ms more.
  bool Drain(int64_t latest) {
    std::vector<int16_t> held(2 * kDrainFrames), next(2 * kDrainFrames);
    device_.Render(held.data(), kDrainFrames);
    while (!Quiet(held) && device_.position() < latest) {
      device_.Render(next.data(), kDrainFrames);
      if (!Emit(held)) return false;
      held.swap(next);
    }
    if (!Quiet(held)) FadeOut(held);
    return Emit(held);
  }

 private:
  static constexpr size_t kDrainFrames = 480;
  // -90 dBFS: one step of 16-bit sound.
  static constexpr int kQuietest = 1;

  static bool Quiet(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(),
                       [](int16_t s) { return s >= -kQuietest && s <= kQuietest; });
  }
  static void FadeOut(std::vector<int16_t>& samples) {
    const size_t frames = samples.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
      const double gain = static_cast<double>(frames - 1 - i) / static_cast<double>(frames);
      for (size_t c = 0; c < 2; ++c) {
        samples[2 * i + c] = static_cast<int16_t>(samples[2 * i + c] * gain);
      }
    }
  }
  bool Emit(const std::vector<int16_t>& samples) {
    frames_ += static_cast<int64_t>(samples.size() / 2);
    return sink_(samples.data(), samples.size() / 2);
  }

 public:
 private:
  RenderDevice& device_;
  const FrameSink& sink_;
  std::vector<int16_t> buffer_;
  int64_t frames_ = 0;
};

}  // namespace

RenderResult RenderSong(TabDocument& doc, RenderCard card, const FrameSink& sink,
                        PlaybackOptions options, RenderLimits limits,
                        FmChipOutput::WriteObserver observer, const PracticeOptions& practice) {
  RenderResult result;
  std::unique_ptr<RenderDevice> device;
  if (card == RenderCard::kGeneralMidi) {
    device = std::make_unique<GmRenderDevice>();
    // The instruments of the tracks are only heard through their programs.
    options.SendProgramChanges = true;
  } else {
    device = std::make_unique<FmRenderDevice>(card, std::move(observer));
  }
  VirtualClock clock;
  SoundLayer& layer = device->Layer();
  // Flags of the render's own: the editor's playback is not touched.
  PlaybackState state;
  Sequencer sequencer(state, layer, clock);
  options.CardKind = device->Card();
  sequencer.Options = options;
  sequencer.Practice = practice;
  // The render ends by its own rule below; a loop ends after its passes.
  sequencer.Practice.stop_after_last_column = false;
  const bool looping = practice.loop.Active();
  if (looping) sequencer.Practice.loop.passes = std::max(practice.loop.passes, 1);

  state.PlayAllTracks = true;
  doc.CurColumn = 1;
  doc.LeftColumn = 1;
  const int end_column = doc.EndColumn(true);

  sequencer.Start();
  StepResult step = sequencer.Step(doc);
  if (step.outcome == StepOutcome::kSoundFailed || !device->Opened()) {
    result.error = layer.SoundFailure().Empty() ? "The synthesiser did not answer."
                                                : layer.SoundFailure().text;
    layer.SoundEndPlayback();
    return result;
  }
  ChunkedRender render(*device, sink);
  std::optional<TimelineNs> stop_at;
  // The end of the last column in use: the released notes ring out for at
  // most 10 seconds after it.
  std::optional<TimelineNs> last_column_end;
  bool sink_stopped = false;
  while (state.Playing && !sink_stopped) {
    if (!looping && !stop_at && step.column_started && doc.CurColumn > end_column) {
      // The column after the last one in use has started: the last one has
      // had its full length.
      stop_at = sequencer.ColumnStart() + limits.tail;
      last_column_end = sequencer.ColumnStart();
    }
    TimelineNs due = step.next_due.value_or(sequencer.NextColumnTime());
    if (!stop_at && due >= limits.longest) {
      stop_at = limits.longest;
      result.cut_off = true;
    }
    if (stop_at && due >= *stop_at) {
      sink_stopped = !render.UpTo(platform::AudioOutput::FramesAt(*stop_at));
      clock.Set(*stop_at);
      sequencer.Stop(doc);
      break;
    }
    sink_stopped = !render.UpTo(platform::AudioOutput::FramesAt(due));
    clock.Set(due);
    step = sequencer.Step(doc);
  }
  if (!state.Playing && !stop_at && !sink_stopped) {
    // Played to the last column of the grid: the tail follows its end.
    sink_stopped = !render.UpTo(platform::AudioOutput::FramesAt(clock.Now() + limits.tail));
  }
  if (state.Playing) sequencer.Stop(doc);
  if (!sink_stopped) {
    const TimelineNs ring_out_from = last_column_end.value_or(clock.Now());
    sink_stopped = !render.Drain(
        platform::AudioOutput::FramesAt(std::max(ring_out_from + limits.ring_out, clock.Now())));
  }
  layer.SoundEndPlayback();
  result.rendered = !sink_stopped;
  result.frames = render.frames();
  if (sink_stopped) result.error = "The rendered sound could not be written.";
  return result;
}

}  // namespace sound
