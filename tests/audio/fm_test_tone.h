// A plain tone on voice 1 of the FM chip, written as raw register writes, and
// a detector for where notes start in a rendered stream: enough to check that
// notes land on the frames they were queued for.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kordex_test {

struct RegisterWrite {
  int64_t sample;
  uint16_t reg;
  uint8_t value;
};

// Voice 1 (operators 1 and 4) as a sine at full level: instant attack,
// sustain at full level, fastest release; the modulator is silent.
inline std::vector<RegisterWrite> ToneSetup(int64_t sample) {
  return {{sample, 0x20, 0x21}, {sample, 0x23, 0x21}, {sample, 0x40, 0x3F}, {sample, 0x43, 0x00},
          {sample, 0x60, 0xF0}, {sample, 0x63, 0xF0}, {sample, 0x80, 0x0F}, {sample, 0x83, 0x0F},
          {sample, 0xE0, 0x00}, {sample, 0xE3, 0x00}, {sample, 0xC0, 0x30}};
}

// A4 (F-number 580, block 4) keyed on, and off.
inline std::vector<RegisterWrite> NoteOn(int64_t sample) {
  return {{sample, 0xA0, 580 & 0xFF}, {sample, 0xB0, 0x20 | (4 << 2) | (580 >> 8)}};
}
inline std::vector<RegisterWrite> NoteOff(int64_t sample) {
  return {{sample, 0xB0, (4 << 2) | (580 >> 8)}};
}

// Frames (of interleaved stereo) where the left channel rises above
// `threshold` after at least `quiet_frames` frames at or below it.
inline std::vector<int64_t> Onsets(const int16_t* stereo, size_t frames, int threshold = 64,
                                   int64_t quiet_frames = 200) {
  std::vector<int64_t> onsets;
  int64_t quiet = quiet_frames;
  for (size_t i = 0; i < frames; ++i) {
    if (std::abs(stereo[2 * i]) > threshold) {
      if (quiet >= quiet_frames) onsets.push_back(static_cast<int64_t>(i));
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return onsets;
}

}  // namespace kordex_test
