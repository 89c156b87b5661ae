// Choosing the fret glyph style, and what the plain style's table holds.
#include "screen/fret_style.h"

#include <gtest/gtest.h>

#include <set>

#include "screen/glyphs.h"

namespace platform {
namespace {

// A known word in the first argument wins, whatever its letter case. Otherwise a terminal named
// linux gives Plain, and the other cases leave the choice open.
TEST(FretStyle, TheEnvironmentChoosesAndTheLinuxConsoleDefaultsToPlain) {
  struct Case {
    const char* frets;
    const char* term;
    std::optional<FretStyle> expected;  // nothing: the fonts decide
  };
  const Case cases[] = {
      {nullptr, "xterm-256color", std::nullopt}, {nullptr, "linux", FretStyle::Plain},
      {nullptr, nullptr, std::nullopt},          {"plain", "xterm-256color", FretStyle::Plain},
      {"PLAIN", "xterm", FretStyle::Plain},      {"circled", "linux", FretStyle::Circled},
      {"boxes", "linux", FretStyle::Plain},  // an unknown word is ignored
      {"boxes", "xterm", std::nullopt},          {"", "screen", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenFretStyle(c.frets, c.term), c.expected)
        << (c.frets ? c.frets : "(unset)") << " " << (c.term ? c.term : "(unset)");
  }
  EXPECT_EQ(ParseFretStyle("Circled"), FretStyle::Circled);
  // The whole word must match; a known word with more letters after it is not enough.
  EXPECT_EQ(ParseFretStyle("plainer"), std::nullopt);
  EXPECT_EQ(FretStyleName(FretStyle::Plain), "plain");
}

TEST(FretStyle, TheFontsGiveCircledOnlyToALocalSessionWithACircledFont) {
  struct Case {
    bool remote;
    bool circled_font;
    FretStyle expected;
  };
  const Case cases[] = {
      {true, true, FretStyle::Plain},
      {true, false, FretStyle::Plain},
      {false, false, FretStyle::Plain},
      {false, true, FretStyle::Circled},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FretStyleForFonts(c.remote, c.circled_font), c.expected)
        << c.remote << " " << c.circled_font;
  }
}

// Both values are kept in state these functions share, and the explicit choice must win whether
// the fonts' style is set before it or after it.
TEST(FretStyle, SetFretStyleOverridesTheEnvironmentAndTheFonts) {
  SetFontsFretStyle(FretStyle::Circled);
  SetFretStyle(FretStyle::Plain);
  EXPECT_EQ(ActiveFretStyle(), FretStyle::Plain);
  SetFretStyle(FretStyle::Circled);
  SetFontsFretStyle(FretStyle::Plain);
  EXPECT_EQ(ActiveFretStyle(), FretStyle::Circled);
  EXPECT_EQ(FretStyleChoice(), FretStyle::Circled);
}

TEST(FretStyle, ThePlainTableUsesDigitsAndConsoleFontCharacters) {
  const GlyphTable plain = BuildGlyphTable(true, FretStyle::Plain);
  for (int fret = 0; fret <= 24; ++fret) {
    // Fret 17 shows '7' with the mark Tens, and fret 24 shows '4' with Twenties. Without the mark,
    // frets 7 and 17 would look the same.
    EXPECT_EQ(plain[128 + fret], U'0' + fret % 10) << fret;
    const FretMark mark = FretMarkOf(static_cast<uint8_t>(128 + fret), FretStyle::Plain);
    EXPECT_EQ(mark, fret < 10 ? FretMark::None : fret < 20 ? FretMark::Tens : FretMark::Twenties);
  }
  // Ticks 160..162 and repeat signs 163..166: distinct, and none of the
  // characters Debian's console fonts lack.
  const std::set<char32_t> lacking = {U'\u2590', U'\u258C', U'\u2599',
                                      U'\u259F', U'\u02CC', U'\u2577'};
  // A set drops duplicates, so seven entries after seven codes prove that no two signs share a
  // character.
  std::set<char32_t> signs;
  for (int ch = 160; ch <= 166; ++ch) {
    signs.insert(plain[ch]);
    EXPECT_EQ(lacking.count(plain[ch]), 0u) << ch;
  }
  EXPECT_EQ(signs.size(), 7u);
  // A circled glyph carries its whole number, so it needs no mark.
  EXPECT_EQ(FretMarkOf(128 + 12, FretStyle::Circled), FretMark::None);
  // A typed '2' is ordinary text and gets no mark, although frets 2, 12 and 22 are drawn with the
  // same character.
  EXPECT_EQ(FretMarkOf('2', FretStyle::Plain), FretMark::None);
}

}  // namespace
}  // namespace platform
