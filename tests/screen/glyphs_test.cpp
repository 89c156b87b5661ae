// The terminal glyph table: each program glyph must stay one distinct cell,
// and the ordinary code page 437 characters must be left as they are.
#include "screen/glyphs.h"

#include <gtest/gtest.h>
#include <wchar.h>

#include <clocale>
#include <set>
#include <string>

namespace kordex_test {
using namespace platform;
namespace {

// wcwidth depends on LC_CTYPE, and in the plain C locale it returns -1 for characters beyond
// ASCII, so each test runs under a UTF-8 locale and the default is put back afterwards.
class GlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

  static int Width(char32_t code_point) { return wcwidth(static_cast<wchar_t>(code_point)); }
};

TEST_F(GlyphsTest, FretGlyphsAreDistinctSingleCells) {
  for (bool fit : {false, true}) {
    const GlyphTable table = BuildGlyphTable(fit);
    std::set<char32_t> seen;
    for (int fret = 0; fret <= 24; ++fret) {
      const char32_t glyph = table[128 + fret];
      EXPECT_TRUE(seen.insert(glyph).second) << "fret " << fret << " repeats";
      // With fit true, frets 21 to 24 are U+3251 to U+3254, which a C library may count as two
      // cells, so their width is not checked.
      if (!fit || fret <= 20) {
        EXPECT_EQ(Width(glyph), 1) << "fret " << fret;
      }
    }
  }
}

TEST_F(GlyphsTest, ProbeChoosesCircledTwentiesOrFallback) {
  // Index 149 is 128 + 21 and 152 is 128 + 24. When the probe says no, frets 21 to 24 become the
  // negative circled digits 1 to 4, while 10 and 20 keep their own circled numbers.
  EXPECT_EQ(BuildGlyphTable(true)[149], U'\u3251');
  EXPECT_EQ(BuildGlyphTable(true)[152], U'\u3254');
  EXPECT_EQ(BuildGlyphTable(false)[149], U'\u2776');
  EXPECT_EQ(BuildGlyphTable(false)[152], U'\u2779');
  EXPECT_EQ(BuildGlyphTable(false)[128 + 10], U'\u2469');
  EXPECT_EQ(BuildGlyphTable(false)[128 + 20], U'\u2473');
}

TEST_F(GlyphsTest, EveryByteTakesOneCellWithoutTheProbe) {
  const GlyphTable table = BuildGlyphTable(false);
  for (int ch = 0; ch < 256; ++ch) EXPECT_EQ(Width(table[ch]), 1) << "byte " << ch;
}

TEST_F(GlyphsTest, RulerTicksAndRepeatSignsAreToldApart) {
  const GlyphTable table = BuildGlyphTable(false);
  const std::set<char32_t> ticks = {table[160], table[161], table[162]};
  EXPECT_EQ(ticks.size(), 3u);
  // The four repeat glyphs differ from each other and from the bar line (179)
  // and the staff break (186) drawn beside them.
  const std::set<char32_t> signs = {table[163], table[164], table[165],
                                    table[166], table[179], table[186]};
  EXPECT_EQ(signs.size(), 6u);
  EXPECT_NE(table[167], table[168]);
}

TEST_F(GlyphsTest, OtherCodesKeepCodePage437) {
  const GlyphTable table = BuildGlyphTable(false);
  // Bytes 0 and 255 are outside these loops. The gaps, 128 to 152 and 160 to 168, are the
  // program's own glyphs.
  for (int ch = 1; ch < 128; ++ch)
    EXPECT_EQ(table[ch], Cp437ToUnicode(static_cast<uint8_t>(ch))) << ch;
  for (int ch = 153; ch <= 159; ++ch)
    EXPECT_EQ(table[ch], Cp437ToUnicode(static_cast<uint8_t>(ch))) << ch;
  for (int ch = 169; ch <= 254; ++ch)
    EXPECT_EQ(table[ch], Cp437ToUnicode(static_cast<uint8_t>(ch))) << ch;
  EXPECT_EQ(table[0x18], U'\u2191');
  EXPECT_EQ(table[0x19], U'\u2193');
  EXPECT_EQ(table[0x1A], U'\u2192');
  EXPECT_EQ(table[0x1B], U'\u2190');
  EXPECT_EQ(table[0x10], U'\u25BA');
  EXPECT_EQ(table[0x11], U'\u25C4');
  EXPECT_EQ(table[0xB3], U'\u2502');
  EXPECT_EQ(table[0xBA], U'\u2551');
  EXPECT_EQ(table[0xC9], U'\u2554');
  EXPECT_EQ(table['A'], U'A');
}

TEST_F(GlyphsTest, UpperHalfRoundTrips) {
  for (int ch = 128; ch < 256; ++ch) {
    // Holds only if the 128 upper characters have distinct code points, as two bytes with one code
    // point could not both come back.
    EXPECT_EQ(Cp437FromUnicode(Cp437ToUnicode(static_cast<uint8_t>(ch))), ch) << ch;
  }
  // ASCII letters and the pictures of control codes give no byte, although the glyph table shows
  // byte 0x18 as this same arrow.
  EXPECT_FALSE(Cp437FromUnicode(U'a'));
  EXPECT_FALSE(Cp437FromUnicode(U'\u2191'));  // an arrow of the control range
  EXPECT_FALSE(Cp437FromUnicode(U'\u20AC'));
}

TEST_F(GlyphsTest, Utf8Encoding) {
  std::string text;
  // One character for each UTF-8 length from one to four bytes. U+00E9 splits into the bits 00011
  // and 101001, giving C3 A9.
  AppendUtf8(U'A', &text);
  AppendUtf8(U'\u00E9', &text);
  AppendUtf8(U'\u2502', &text);
  AppendUtf8(U'\U0001F3B8', &text);
  EXPECT_EQ(text, "A\xc3\xa9\xe2\x94\x82\xf0\x9f\x8e\xb8");
}

}  // namespace
}  // namespace kordex_test
