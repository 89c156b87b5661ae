// The OPL3 chip of the sound module: Nuked OPL3 (libadplug's opl3_chip)
// rendered at 48,000 Hz, with each register write applied at the exact stream
// frame it was queued for. The live device and the offline renderer both use
// MixFmSpan, so a song sounds the same in both. Like a sound card's
// AC-coupled output, a one-pole high-pass at about 5 Hz takes the DC out of
// the chip's output (its waveforms are not all centred on zero).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" {
struct _opl3_chip;
}

namespace sound_module {

// One register write (0x000..0x0FF first bank, 0x100..0x1FF second bank) due
// at stream frame `sample`.
struct TimedWrite {
  int64_t sample = 0;
  uint16_t reg = 0;
  uint8_t value = 0;
};

class FmChip {
 public:
  FmChip();
  ~FmChip();
  FmChip(const FmChip&) = delete;
  FmChip& operator=(const FmChip&) = delete;

  // The next frame the chip renders (frames rendered so far).
  int64_t position() const { return position_; }

  // Renders frames [position(), until) and adds them to `accum`, interleaved
  // stereo, accum[0] being the left half of frame position().
  void RenderUntil(int64_t until, int32_t* accum);
  void Write(uint16_t reg, uint8_t value);

  // True while the chip is known to render only zeros until its next write.
  bool silent() const { return silent_; }

 private:
  bool AllSlotsQuiet() const;
  // True when no operator the chip's output hears sounds.
  bool CarriersQuiet() const;
  // Adds `frames` chip frames to `accum` through the DC blocker.
  void AddBlocked(const int16_t* chunk, int64_t frames, int32_t* accum);
  // True when the DC blocker has nothing more to give out.
  bool BlockerAtRest() const;

  std::unique_ptr<_opl3_chip> chip_;
  int64_t position_ = 0;
  // A quiet chip is not run at all: with every operator released to full
  // attenuation, it would render (next to) zeros until a register write
  // changes something, so an open stream through silent
  // columns costs next to nothing. Only the chip's free-running counters
  // (vibrato and tremolo phase) then stand still until the next write.
  bool silent_ = false;
  // The DC blocker's last input and output, per channel.
  double last_in_[2] = {0, 0};
  double last_out_[2] = {0, 0};
};

// Renders `frames` frames from chip.position() into `accum`, applying every
// pending write due before the end of the span at its frame; writes due in the
// past take effect at once and are counted in `late`. `Pending` offers
// `const TimedWrite* Front()` (null when empty) and `void Pop()`.
template <typename Pending>
void MixFmSpan(FmChip& chip, Pending& pending, size_t frames, int32_t* accum, int64_t* late) {
  const int64_t first = chip.position();
  const int64_t end = first + static_cast<int64_t>(frames);
  while (const TimedWrite* write = pending.Front()) {
    if (write->sample >= end) break;
    if (write->sample < chip.position()) {
      ++*late;
    } else {
      chip.RenderUntil(write->sample, accum + 2 * (chip.position() - first));
    }
    chip.Write(write->reg, write->value);
    pending.Pop();
  }
  chip.RenderUntil(end, accum + 2 * (chip.position() - first));
}

}  // namespace sound_module
