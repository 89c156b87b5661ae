// The whole FM bank measured as it sounds: every program played at four
// pitches from G2 to G6 on the offline chip, its spectrum looked at for the
// faults a listener hears first: a sub-octave (components between the
// harmonics, from a half-speed operator), aliasing (components that are no
// harmonic at all, from partials folded back past the chip's Nyquist) and a
// patch too quiet to hear.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/sound/fm_note_player.h"
#include "support/sound/sound_measures.h"

namespace kordex_test {
namespace {

constexpr size_t kSize = 8192;
constexpr int64_t kFrom = 1200;  // 25 ms: past the attack
// A note quieter than this over its first 200 ms is hardly heard in a song.
constexpr double kQuietest = -60;

struct BankMeasure {
  double sub_octave_db;  // energy at odd multiples of f/2 against the harmonics'
  double foreign_db;     // the strongest component on no multiple of f/2, against the strongest
  double loudness_db;    // RMS of the first 200 ms, dBFS
};

// Sound-effect programs (rain, goblins, seashore, helicopter, applause,
// gunshot and the like) are noises by design and are only checked for being
// heard; so are the percussive ones from 112 on, and the tubular bells, whose
// partials are not harmonic on any instrument.
bool Pitched(int program) {
  return (program < 96 || (program >= 104 && program < 112)) && program != 14;
}

BankMeasure Measure(int program, int note) {
  FmNotePlayer player;
  EXPECT_TRUE(player.Ready());
  player.Note(static_cast<uint8_t>(program), static_cast<uint8_t>(note), 110, 0, 9600 + kSize, 0);
  const std::vector<double> left = LeftChannel(player.audio);
  const std::vector<double> magnitude = Spectrum(left, kFrom, kSize);
  const double bin_hz = kRateHz / kSize;
  const double half = EqualTemperedHz(note) / 2;
  double harmonic = 1e-30, sub = 1e-30, strongest = 1e-30, foreign = 1e-30;
  for (size_t bin = 2; bin < magnitude.size(); ++bin) {
    const double hz = static_cast<double>(bin) * bin_hz;
    const double multiple = std::round(hz / half);
    const bool near = std::abs(hz - multiple * half) <= 4 * bin_hz + 0.01 * hz;
    const double energy = magnitude[bin] * magnitude[bin];
    strongest = std::max(strongest, magnitude[bin]);
    if (!near) {
      foreign = std::max(foreign, magnitude[bin]);
    } else if (static_cast<int64_t>(multiple) % 2 == 1) {
      sub += energy;
    } else {
      harmonic += energy;
    }
  }
  double energy = 0;
  for (int64_t i = 0; i < 9600; ++i) energy += left[i] * left[i];
  return {10 * std::log10(sub / harmonic), 20 * std::log10(foreign / strongest),
          10 * std::log10(std::max(energy / 9600, 1e-20))};
}

TEST(FmBankSoundTest, NoPatchSoundsAnOctaveLowAliasesOrIsTooQuietToHear) {
  for (int program = 0; program < 128; ++program) {
    for (int note : {43, 67, 79, 91}) {
      const BankMeasure m = Measure(program, note);
      EXPECT_GT(m.loudness_db, kQuietest) << "program " << program << " note " << note;
      if (!Pitched(program)) continue;
      // A half-speed operator puts as much between the harmonics as on them;
      // folded partials stay far under the note's strongest component.
      EXPECT_LT(m.sub_octave_db, -6) << "program " << program << " note " << note;
      EXPECT_LT(m.foreign_db, -20) << "program " << program << " note " << note;
    }
  }
}

}  // namespace
}  // namespace kordex_test
