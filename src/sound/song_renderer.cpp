// The offline playback loop: step the sequencer at each due time of a
// virtual clock, render the chip up to it first, so every write lands on the
// frame its time names.
#include "sound/song_renderer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/model/playback_state.h"
#include "platform/fm_renderer.h"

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
  const std::string& OpenError() const { return why_; }
  platform::FmRenderer* Renderer() { return renderer_.get(); }

 protected:
  std::optional<int64_t> OpenStream() override {
    renderer_ = std::make_unique<platform::FmRenderer>();
    if (!renderer_->Open(&why_)) {
      renderer_.reset();
      return std::nullopt;
    }
    return 0;
  }
  void CloseStream() override {}
  void WriteFrame(int64_t frame, uint16_t reg, uint8_t value) override {
    if (renderer_) renderer_->Write(frame, reg, value);
  }

 private:
  std::unique_ptr<platform::FmRenderer> renderer_;
  std::string why_;
};

constexpr size_t kChunkFrames = 4800;

// Renders the chip up to (not including) `frame`.
class ChunkedRender {
 public:
  ChunkedRender(platform::FmRenderer& renderer, const FrameSink& sink)
      : renderer_(renderer), sink_(sink), buffer_(2 * kChunkFrames) {}

  bool UpTo(int64_t frame) {
    while (renderer_.position() < frame) {
      const size_t frames =
          static_cast<size_t>(std::min<int64_t>(frame - renderer_.position(), kChunkFrames));
      renderer_.Render(buffer_.data(), frames);
      frames_ += static_cast<int64_t>(frames);
      if (!sink_(buffer_.data(), frames)) return false;
    }
    return true;
  }
  int64_t frames() const { return frames_; }

 private:
  platform::FmRenderer& renderer_;
  const FrameSink& sink_;
  std::vector<int16_t> buffer_;
  int64_t frames_ = 0;
};

// The playback flags the editor reads, kept aside while a render uses them.
struct PlaybackFlagsSaved {
  bool playing = Playing;
  bool play_all = PlayAllTracks;
  ~PlaybackFlagsSaved() {
    Playing = playing;
    PlayAllTracks = play_all;
  }
};

}  // namespace

RenderResult RenderSong(TabDocument& doc, RenderCard card, const FrameSink& sink,
                        PlaybackOptions options, RenderLimits limits,
                        FmChipOutput::WriteObserver observer) {
  RenderResult result;
  if (card == RenderCard::kGeneralMidi) {
    result.error = "General MIDI rendering is not available.";
    return result;
  }
  const PlaybackFlagsSaved saved;
  SoundOutput* const attached = SoundAttachedFmOutput();
  FmRenderOutput output;
  output.SetWriteObserver(std::move(observer));
  SoundAttachFmOutput(&output);
  VirtualClock clock;
  SoundLayerOperations layer;
  Sequencer sequencer(layer, clock);
  options.CardKind = card == RenderCard::kAdlib ? 1 : 2;
  sequencer.Options = options;

  Playing = false;
  PlayAllTracks = true;
  doc.CurColumn = 1;
  doc.LeftColumn = 1;
  const int end_column = doc.EndColumn(true);
  uint16_t no_view = 0;

  sequencer.Start();
  StepResult step = sequencer.Step(doc, no_view);
  if (step.outcome == StepOutcome::kSoundFailed || output.Renderer() == nullptr) {
    result.error = output.OpenError().empty() ? "The FM chip did not answer." : output.OpenError();
    SoundAttachFmOutput(attached);
    return result;
  }
  ChunkedRender render(*output.Renderer(), sink);
  std::optional<TimelineNs> stop_at;
  bool sink_stopped = false;
  while (Playing && !sink_stopped) {
    if (!stop_at && step.column_started && doc.CurColumn > end_column) {
      // The column after the last one in use has started: the last one has
      // had its full length.
      stop_at = sequencer.ColumnStart + limits.tail;
    }
    TimelineNs due = step.next_due.value_or(sequencer.NextColumnTime);
    if (!stop_at && due >= limits.longest) {
      stop_at = limits.longest;
      result.cut_off = true;
    }
    if (stop_at && due >= *stop_at) {
      sink_stopped = !render.UpTo(FramesAt(*stop_at));
      clock.Set(*stop_at);
      sequencer.Stop(doc);
      break;
    }
    sink_stopped = !render.UpTo(FramesAt(due));
    clock.Set(due);
    step = sequencer.Step(doc, no_view);
  }
  if (!Playing && !stop_at && !sink_stopped) {
    // Played to the last column of the grid: the tail follows its end.
    sink_stopped = !render.UpTo(FramesAt(clock.Now() + limits.tail));
  }
  if (Playing) sequencer.Stop(doc);
  SoundRelease();
  SoundAttachFmOutput(attached);
  result.rendered = !sink_stopped;
  result.frames = render.frames();
  if (sink_stopped) result.error = "The rendered sound could not be written.";
  return result;
}

}  // namespace sound
