// Line breaking (CR, LF, CR LF, word wrap, centring mark) and its drawing.
#include "framework/static_text.h"

#include <gtest/gtest.h>

#include "framework/text_layout.h"
#include "framework/window.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> lines;  // a leading '^' marks a centred line
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of a dump of the struct's bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, Lines) {
  const WrapCase& c = GetParam();
  std::vector<std::string> got;
  for (const TTextLine& line : WrapText(c.text, c.width)) {
    // Folding the centring flag into the text lets one vector comparison check both, and a
    // mismatch prints as plain strings.
    got.push_back((line.centered ? "^" : "") + line.text);
  }
  EXPECT_EQ(got, c.lines);
}

// The blank at a break is dropped, and a word longer than the width is cut into full pieces. The
// centring mark holds for all lines wrapped from its paragraph and ends at the CR, so "next" is
// not centred. "\x03Loading" reads as intended because L is no hexadecimal digit; a letter from A
// to F there would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    testing::Values(WrapCase{"fits", "Saving", 16, {"Saving"}},
                    WrapCase{"wraps_at_the_last_blank", "one two three", 8, {"one two", "three"}},
                    WrapCase{"blank_exactly_at_the_edge", "abcd efgh", 4, {"abcd", "efgh"}},
                    WrapCase{"long_word_is_cut", "abcdefgh", 3, {"abc", "def", "gh"}},
                    WrapCase{"cr_breaks", "a\rb", 10, {"a", "b"}},
                    WrapCase{
                        "cr_lf_is_one_break", "\"Tempo\"\r\nValue", 20, {"\"Tempo\"", "Value"}},
                    WrapCase{"empty_first_line",
                             "\r\nValue not within range 1 to 999",
                             40,
                             {"", "Value not within range 1 to 999"}},
                    WrapCase{"two_breaks_leave_an_empty_line", "a\n\nb", 10, {"a", "", "b"}},
                    WrapCase{"centred_line_and_its_wrap",
                             "\x03Loading files now\rnext",
                             8,
                             {"^Loading", "^files", "^now", "next"}},
                    WrapCase{"empty_text", "", 10, {}}),
    [](const testing::TestParamInfo<WrapCase>& param_info) {
      // GoogleTest accepts letters, digits and underscores in these names and needs them to be
      // unique, so a new case must be named accordingly.
      return std::string(param_info.param.name);
    });

// The text is 16 cells wide and starts at screen column 1, row 2. "Saving" has 6 letters, so (16 -
// 6) / 2 = 5 blanks precede it and its first letter is at column 6, where the attribute is read.
TEST(StaticText, DrawsCentredAndLeftLines) {
  ScriptedBackend fake;
  TestApp app(&fake);
  auto* w = new TWindow(TRect(0, 0, 20, 6), "", wnNoNumber);
  w->palette = WindowPalette::Gray;
  w->Insert(new TStaticText(TRect(1, 1, 17, 4), "\x03Saving\rleft text here wraps"));
  app.InsertWindow(w);
  EXPECT_EQ(Pic(fake.Image(), 2, 1, 16), "     Saving");
  EXPECT_EQ(Pic(fake.Image(), 3, 1, 16), "left text here");
  EXPECT_EQ(Pic(fake.Image(), 4, 1, 16), "wraps");
  EXPECT_EQ(AttrAt(fake.Image(), 6, 2), 0x70);
}

}  // namespace
}  // namespace kordex_test
