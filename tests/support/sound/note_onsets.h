// Where notes start in rendered audio: the first frame that rises above a
// level, and the check that each note of a song starts within one block of
// the General MIDI synthesiser after its ideal frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/gm_synth.h"

namespace kordex_test {

// The first frame at or after `from` where either channel of interleaved
// stereo rises above `level`, or -1.
inline int64_t FirstSound(const std::vector<int16_t>& stereo, int64_t from, int level) {
  for (int64_t frame = std::max<int64_t>(from, 0);
       2 * frame + 1 < static_cast<int64_t>(stereo.size()); ++frame) {
    if (std::abs(stereo[2 * frame]) > level || std::abs(stereo[2 * frame + 1]) > level) {
      return frame;
    }
  }
  return -1;
}

// Each note struck at columns[i] (1-based, columns of column_frames frames,
// every note following silence) starts within one synthesiser block of its
// ideal frame. Frame 0 is a block boundary, so the first note's onset shows
// how long an attack takes to reach the level; it is the same for every note.
inline void ExpectOnsetsWithinOneBlock(const std::vector<int16_t>& audio,
                                       const std::vector<int>& columns, int64_t column_frames) {
  constexpr int kLevel = 200;
  const int64_t own_delay = FirstSound(audio, 0, kLevel);
  ASSERT_GE(own_delay, 0) << "nothing sounded";
  for (size_t i = 1; i < columns.size(); ++i) {
    const int64_t ideal = static_cast<int64_t>(columns[i] - 1) * column_frames;
    const int64_t onset = FirstSound(audio, ideal - column_frames / 2, kLevel);
    EXPECT_GE(onset - own_delay, ideal) << "note " << i;
    EXPECT_LT(onset - own_delay, ideal + platform::GmSynth::kBlockFrames) << "note " << i;
  }
}

}  // namespace kordex_test
