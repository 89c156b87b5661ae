// The program's glyphs in the 8 x 16 font, row for row.
#include "platform/screen_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace kordex_test {
using namespace platform;
namespace {

using Rows = std::array<uint8_t, 16>;

// Copies one glyph into an array, which unlike a raw row pointer can be compared by value and
// printed when a test fails.
Rows GlyphRows(int code) {
  Rows rows{};
  std::memcpy(rows.data(), ScreenFont[code], rows.size());
  return rows;
}

TEST(ScreenFontTest, SizeIsFourKilobytes) {
  // 256 codes of 16 rows, one byte a row.
  EXPECT_EQ(sizeof ScreenFont, 4096u);
}

TEST(ScreenFontTest, ProgramGlyphsByteForByte) {
  struct Case {
    int code;
    Rows rows;
  };
  // One byte is one row of eight pixels, top row first. In code 128 the 0x18 rows (00011000) close
  // the ring whose sides are the 0x24 rows (00100100), from row 4 to row 11.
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

TEST(ScreenFontTest, EveryProgramGlyphIsDrawnAndDistinct) {
  for (int a = 128; a <= 168; ++a) {
    // Codes 153 to 159 are left out, which leaves 34 glyphs. Starting b at a + 1 compares each
    // pair once and no glyph with itself.
    if (a > 152 && a < 160) continue;
    EXPECT_NE(GlyphRows(a), Rows{}) << "code " << a;
    for (int b = a + 1; b <= 168; ++b) {
      if (b > 152 && b < 160) continue;
      EXPECT_NE(GlyphRows(a), GlyphRows(b)) << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace kordex_test
