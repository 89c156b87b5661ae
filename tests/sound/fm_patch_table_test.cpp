#include "sound/fm_patch_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

TEST(FmPatchTable, TheGivenRowsStandByteForByte) {
  struct Row {
    int program;
    std::array<uint8_t, 11> bytes;
  };
  const Row rows[] = {
      {0, {0x01, 0x01, 0x4F, 0x04, 0xF1, 0xD3, 0x50, 0x7C, 0x00, 0x00, 0x06}},
      {24, {0x01, 0x02, 0x89, 0x80, 0x92, 0x93, 0x81, 0x71, 0x00, 0x00, 0x02}},
      {25, {0x01, 0x11, 0x89, 0x00, 0xF1, 0xF1, 0x53, 0x74, 0x00, 0x00, 0x06}},
      {27, {0x01, 0x04, 0x89, 0x80, 0x92, 0x93, 0x82, 0x72, 0x01, 0x00, 0x06}},
      {28, {0x12, 0x02, 0x04, 0x84, 0xFF, 0xFF, 0x09, 0x07, 0x03, 0x01, 0x00}},
      {29, {0x01, 0x01, 0x84, 0x80, 0x92, 0x93, 0x81, 0x71, 0x00, 0x00, 0x08}},
      {30, {0x01, 0x01, 0x81, 0x80, 0x92, 0x93, 0x81, 0x71, 0x00, 0x00, 0x08}},
      {33, {0x01, 0x11, 0x4E, 0x00, 0xF0, 0xF3, 0x7B, 0xC8, 0x00, 0x00, 0x02}},
      {34, {0x01, 0x11, 0x44, 0x00, 0xF0, 0xF3, 0xAB, 0xAB, 0x00, 0x00, 0x04}},
      // The banjo's first row (carrier at six times the modulator, the
      // modulator at full level) folded partials back across the chip's
      // Nyquist from G5 up: this one plays the same pluck in tune.
      {105, {0x11, 0x11, 0xCE, 0x00, 0xF3, 0xF4, 0x43, 0x35, 0x00, 0x00, 0x06}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(std::memcmp(FMPatchTable[row.program].bytes, row.bytes.data(), 11), 0)
        << "program " << row.program;
  }
}

// Mistakes that make a program mute or wrong on the chip.
TEST(FmPatchTable, EveryProgramSoundsOnBothChips) {
  for (int program = 0; program < 128; ++program) {
    const uint8_t* p = FMPatchTable[program].bytes;
    const bool additive = (p[10] & 0x01) != 0;
    // Heard at full velocity: a carrier level near 63 is silence.
    EXPECT_LE(p[3] & 0x3F, 20) << "program " << program;
    // An attack rate of 0 never starts the envelope.
    EXPECT_NE(p[5] >> 4, 0) << "program " << program;
    if (additive) {
      EXPECT_NE(p[4] >> 4, 0) << "program " << program;
      EXPECT_LE(p[2] & 0x3F, 24) << "program " << program;
      // The modulator is heard and only the carrier is silenced at note-off.
      EXPECT_GE(p[6] & 0x0F, 8) << "program " << program;
    }
    // A carrier that decays on without holding needs a release rate.
    if ((p[1] & 0x20) == 0) {
      EXPECT_NE(p[7] & 0x0F, 0) << "program " << program;
    }
    // Only the four waveforms an OPL2 has, so both cards sound the same.
    EXPECT_LE(p[8], 3) << "program " << program;
    EXPECT_LE(p[9], 3) << "program " << program;
    // Feedback and connection only: the output bits are set when written.
    EXPECT_LT(p[10], 0x10) << "program " << program;
  }
}

}  // namespace
