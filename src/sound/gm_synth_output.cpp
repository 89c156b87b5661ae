#include "sound/gm_synth_output.h"

#include <chrono>
#include <thread>

namespace sound {

namespace {

// Close waits at most this long for the last messages to be rendered.
constexpr auto kDrainTimeout = std::chrono::milliseconds(100);

}  // namespace

GmSynthOutput::GmSynthOutput(const platform::TimeSource& time, std::string module_file)
    : time_(time), audio_(module_file), synth_(std::move(module_file)) {}

platform::UserMessage GmSynthOutput::OpenNow() {
  std::string why;
  if (!synth_.Load(platform::GmSoundfontPath(), &why)) return platform::UserMessage::Error(why);
  if (!audio_.Open(&why) || !synth_.Attach(audio_)) {
    if (why.empty()) why = "The audio stream takes no General MIDI synthesiser.";
    synth_.Unload();
    audio_.Close();
    return platform::UserMessage::Error(why);
  }
  return {};
}

void GmSynthOutput::PrepareOpen(uint8_t kind) {
  if (kind == sdSBMidi) prepared_ = OpenNow();
}

void GmSynthOutput::DropPrepared() {
  if (!prepared_) return;
  prepared_.reset();
  synth_.Unload();
  audio_.Close();
}

platform::UserMessage GmSynthOutput::Open(uint8_t kind, uint16_t) {
  if (kind != sdSBMidi) return platform::UserMessage::Error("Not a General MIDI card.");
  if (closer_ != nullptr) closer_->WaitUntilIdle();
  last_frame_ = 0;
  if (prepared_) {
    failure_ = *prepared_;
    prepared_.reset();
  } else {
    failure_ = OpenNow();
  }
  return failure_;
}

void GmSynthOutput::Close() {
  if (closer_ != nullptr) {
    closer_->Post([this] { Finish(); });
  } else {
    Finish();
  }
}

void GmSynthOutput::Finish() {
  if (!audio_.IsOpen()) {
    synth_.Unload();
    return;
  }
  // The note-offs of a stop are queued a little ahead of the played frame;
  // closing at once would leave them unplayed (harmless, but the release of
  // the notes would be cut).
  using Clock = platform::AudioOutput::Clock;
  const auto give_up = Clock::now() + kDrainTimeout;
  while (audio_.PlayedSample(time_.Now()) < last_frame_ && Clock::now() < give_up &&
         !audio_.Failed(time_.Now())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  synth_.Unload();
  audio_.Close();
}

bool GmSynthOutput::Failed() {
  return audio_.Failed(time_.Now());
}

void GmSynthOutput::SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) {
  const int64_t frame = platform::AudioOutput::FramesAt(when);
  if (frame > last_frame_) last_frame_ = frame;
  synth_.Queue(frame, bytes, count);
}

TimelineNs GmSynthOutput::Now() {
  // Rounded up to a whole number of the synthesiser's 64-frame blocks that
  // is also a whole number of microseconds (192 frames, 4 ms): a playback's
  // timeline then starts on a block boundary, as an offline render's does at
  // frame 0, so every note lands in its block as it does offline and the two
  // sound sample for sample.
  constexpr int64_t kAlign = 192;
  const int64_t frame = (audio_.WritableSample(time_.Now()) + kAlign - 1) / kAlign * kAlign;
  // The first nanosecond of that frame, so FramesAt(Now()) is the frame.
  return platform::AudioOutput::FirstNsOfFrame(frame);
}

}  // namespace sound
