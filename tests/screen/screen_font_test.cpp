// The program's glyphs in the 8 x 16 font, row for row.
#include "screen/screen_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace kordex_test {
using namespace platform;
namespace {

using Rows = std::array<uint8_t, 16>;

// The table row is a plain array, which would decay to a pointer in a comparison, so its 16 bytes
// are copied into a std::array that compares by value. The index is not checked: code must lie in
// 0 to 255.
Rows GlyphRows(int code) {
  Rows rows{};
  std::memcpy(rows.data(), ScreenFont[code], rows.size());
  return rows;
}

TEST(ScreenFontTest, SizeIsFourKilobytes) {
  EXPECT_EQ(sizeof ScreenFont, 4096u);
}

// Each byte is one row of eight pixels with bit 7 at the left: 0x18 gives "...##..." and 0x24
// gives "..#..#..", so code 128 is a narrow ring in rows 4 to 11.
TEST(ScreenFontTest, ProgramGlyphsByteForByte) {
  struct Case {
    int code;
    Rows rows;
  };
  const Case cases[] = {
      {128, {0, 0, 0, 0, 0x18, 0x24, 0x24, 0x24, 0x24, 0x24, 0x24, 0x18, 0, 0, 0, 0}},
      {137, {0, 0, 0, 0, 0x18, 0x24, 0x24, 0x1C, 0x04, 0x04, 0x24, 0x18, 0, 0, 0, 0}},
      {138, {0, 0, 0, 0, 0x4C, 0xD2, 0x52, 0x52, 0x52, 0x52, 0x52, 0x4C, 0, 0, 0, 0}},
      {152, {0, 0, 0, 0, 0x65, 0x95, 0x15, 0x23, 0x41, 0x81, 0x81, 0xF1, 0, 0, 0, 0}},
      {161, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x08, 0x08, 0x08, 0x08}},
      {162, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x08}},
      {164,
       {0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x4B, 0xEB, 0xEB, 0x4B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B,
        0x0B}},
      {166,
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x90, 0xB8, 0xB8, 0x90, 0x80, 0x80, 0x80, 0x80, 0x80,
        0x80}},
      {167, {0, 0, 0, 0, 0, 0, 0x71, 0x8E, 0, 0, 0, 0, 0, 0, 0, 0}},
      {168, {0, 0x76, 0xDC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphRows(c.code), c.rows) << "code " << c.code;
}

// Starting b at a + 1 compares each pair once and never a glyph with itself. Codes 153 to 159 are
// skipped in both loops because they are not program glyphs.
TEST(ScreenFontTest, EveryProgramGlyphIsDrawnAndDistinct) {
  for (int a = 128; a <= 168; ++a) {
    if (a > 152 && a < 160) continue;
    EXPECT_NE(GlyphRows(a), Rows{}) << "code " << a;
    for (int b = a + 1; b <= 168; ++b) {
      if (b > 152 && b < 160) continue;
      EXPECT_NE(GlyphRows(a), GlyphRows(b)) << a << " and " << b;
    }
  }
}

TEST(ScreenFontTest, OrdinaryGlyphsComeFromTheConsoleFont) {
  EXPECT_EQ(GlyphRows(0), Rows{});
  EXPECT_EQ(GlyphRows(' '), Rows{});
  for (int code = 1; code < 256; ++code) {
    // The space was just checked to be blank, and 255 is let off as well, so a blank there passes.
    if (code == ' ' || code == 255 || IsProgramGlyph(static_cast<uint8_t>(code))) continue;
    EXPECT_NE(GlyphRows(code), Rows{}) << "code " << code;
  }
  // A few shapes every VGA font shares: the hyphen a string line is made of
  // lies in row 7, the single bar line fills column 4 of every row, the full
  // block every pixel, and the triangles 16 and 17 point right and left.
  EXPECT_NE(GlyphRows('-')[7], 0);
  for (int r = 0; r < 16; ++r) {
    EXPECT_NE(GlyphRows(179)[static_cast<size_t>(r)] & 0x10, 0) << "row " << r;
    EXPECT_EQ(GlyphRows(219)[static_cast<size_t>(r)], 0xFF) << "row " << r;
  }
  const Rows right = GlyphRows(16);
  const Rows left = GlyphRows(17);
  EXPECT_NE(right, Rows{});
  // The mask 0xF0 keeps a row's left four pixels. A row 0xF8 would add 4 to the half and 5 to the
  // total, and 2 * 4 > 5 puts its weight at the left.
  int right_left_half = 0, left_left_half = 0;
  for (int r = 0; r < 16; ++r) {
    right_left_half += __builtin_popcount(right[static_cast<size_t>(r)] & 0xF0);
    left_left_half += __builtin_popcount(left[static_cast<size_t>(r)] & 0xF0);
  }
  int right_total = 0, left_total = 0;
  for (int r = 0; r < 16; ++r) {
    right_total += __builtin_popcount(right[static_cast<size_t>(r)]);
    left_total += __builtin_popcount(left[static_cast<size_t>(r)]);
  }
  // ► is wide at its left, ◄ at its right.
  EXPECT_GT(2 * right_left_half, right_total);
  EXPECT_LT(2 * left_left_half, left_total);
}

// ProgramGlyphs is indexed by the screen code itself, not by its distance from 128. The counter is
// an int because a uint8_t would wrap from 255 to 0 and never end the loop.
TEST(ScreenFontTest, ProgramGlyphsReplaceTheOrdinaryOnes) {
  for (int code = 0; code < 256; ++code) {
    const bool own = IsProgramGlyph(static_cast<uint8_t>(code));
    EXPECT_EQ(own, (code >= 128 && code <= 152) || (code >= 160 && code <= 168)) << code;
    if (own) {
      EXPECT_EQ(std::memcmp(ScreenFont[code], ProgramGlyphs[code], 16), 0) << code;
    }
  }
}

}  // namespace
}  // namespace kordex_test
