/*
 * Checks the conversions between numbers and text that number fields rely on, from single
 * characters up to whole error messages. Most tests are tables of input and expected result, with
 * rows chosen on both sides of a limit. Reading and writing are tied together by a round trip from
 * HexStr back through TextToNumber. Two kinds of failure are kept apart: TextToNumber reports it
 * and leaves the target alone, while StrToInt and NumberFromText answer 0. The tests share no
 * state and can run in any order.
 */
#include "framework/text_conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kordex_test {
namespace {

TEST(TextConversions, CharStringRepeatsTheCharacter) {
  EXPECT_EQ(CharString(0, '-'), "");
  EXPECT_EQ(CharString(3, '-'), "---");
  EXPECT_EQ(CharString(255, '=').size(), 255u);
}

// The bounds on both sides of A to Z are tried, and a byte above 127 must pass unchanged, so
// accented capitals are not folded.
TEST(TextConversions, LowerCharChangesOnlyCapitalLetters) {
  EXPECT_EQ(LowerChar('H'), 'h');
  EXPECT_EQ(LowerChar('A'), 'a');
  EXPECT_EQ(LowerChar('Z'), 'z');
  EXPECT_EQ(LowerChar('~'), '~');
  EXPECT_EQ(LowerChar('h'), 'h');
  EXPECT_EQ(LowerChar('@'), '@');  // just below "A"
  EXPECT_EQ(LowerChar('['), '[');  // just above "Z"
  EXPECT_EQ(LowerChar('\x8E'), '\x8E');
}

// Text that is too long loses its right end: "12345" at width 3 becomes "123", not "345". Width 0
// gives an empty string.
TEST(TextConversions, PadLeftPadsOrCuts) {
  struct Case {
    const char* s;
    uint8_t width;
    char ch;
    const char* expected;
  };
  const Case cases[] = {
      {"5", 3, '0', "005"},   {"12345", 3, '0', "123"}, {"27", 3, ' ', " 27"},
      {"127", 3, ' ', "127"}, {"", 2, '*', "**"},       {"abc", 0, ' ', ""},
  };
  for (const Case& c : cases) {
    // A uint8_t would be streamed as a character, so the width is widened to int for the message.
    EXPECT_EQ(PadLeft(c.s, c.width, c.ch), c.expected) << c.s << " width " << int{c.width};
  }
}

// Unlike PadLeft, WordToStrWidth treats the width as a minimum: 1234 at width 3 keeps its four
// digits.
TEST(TextConversions, WordToStrAndWidth) {
  EXPECT_EQ(WordToStr(0), "0");
  EXPECT_EQ(WordToStr(65535), "65535");
  EXPECT_EQ(WordToStrWidth(7, 3), "  7");
  EXPECT_EQ(WordToStrWidth(1234, 3), "1234");
  EXPECT_EQ(WordToStrWidth(123, 3), "123");
  EXPECT_EQ(WordToStrWidth(0, 0), "0");
}

// The accepted form is leading blanks, at most one sign, an optional "$" and then digits up to the
// end. The limit depends on the sign: "-$80000000" is INT32_MIN and is read, while "$80000000" is
// one above INT32_MAX and fails.
TEST(TextConversions, TextToNumberFollowsTheNumberRule) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"   42", 42},
      {"+42", 42},
      {"-42", -42},
      {"$1F", 31},
      {"$1f", 31},
      {"-$1F", -31},
      {"+$ff", 255},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"-$80000000", INT32_MIN},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"-$", std::nullopt},
      {"42 ", std::nullopt},  // nothing may follow the digits
      {"4 2", std::nullopt},
      {"1F", std::nullopt},  // hexadecimal digits need the "$"
      {"$1G", std::nullopt},
      {"--1", std::nullopt},
      {"$-1", std::nullopt},
      {" - 1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"$FFFFFFFF", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    // No row expects 12345, so finding it after a failed read proves that the target was not
    // written.
    int32_t value = 12345;
    bool ok = TextToNumber(c.text, value);
    if (c.expected) {
      EXPECT_TRUE(ok) << '"' << c.text << '"';
      EXPECT_EQ(value, *c.expected) << '"' << c.text << '"';
    } else {
      EXPECT_FALSE(ok) << '"' << c.text << '"';
      EXPECT_EQ(value, 12345) << "failed read changed the value for \"" << c.text << '"';
    }
  }
}

// Larger numbers wrap as signed 16-bit values: 70000 - 65536 = 4464 and 40000 - 65536 = -25536.
// Unreadable text gives 0, the same as a real zero.
TEST(TextConversions, StrToIntKeepsTheLow16Bits) {
  EXPECT_EQ(StrToInt("$1F"), 31);
  EXPECT_EQ(StrToInt(""), 0);
  EXPECT_EQ(StrToInt("70000"), 4464);
  EXPECT_EQ(StrToInt("220"), 220);
  EXPECT_EQ(StrToInt("$220"), 0x220);
  EXPECT_EQ(StrToInt("-1"), -1);
  EXPECT_EQ(StrToInt("40000"), -25536);
  EXPECT_EQ(StrToInt("x"), 0);
}

// Negative numbers get a minus sign before the "$" instead of a two's complement pattern. The
// magnitude of INT32_MIN, 0x80000000, does not fit an int32_t, so negating it in that type would
// overflow.
TEST(TextConversions, HexStrShowsTheMagnitude) {
  EXPECT_EQ(HexStr(0), "$0");
  EXPECT_EQ(HexStr(31), "$1F");
  EXPECT_EQ(HexStr(999), "$3E7");
  EXPECT_EQ(HexStr(INT32_MAX), "$7FFFFFFF");
  EXPECT_EQ(HexStr(-1), "-$1");
  EXPECT_EQ(HexStr(INT32_MIN), "-$80000000");
}

// Includes both limits and the neighbour of INT32_MIN, since the sign and the magnitude are
// written and read separately.
TEST(TextConversions, HexStrReadsBackToTheSameValue) {
  for (int32_t v : {0, 1, -1, 255, -256, 0x220, INT32_MAX, INT32_MIN, INT32_MIN + 1}) {
    int32_t read = 0;
    ASSERT_TRUE(TextToNumber(HexStr(v), read)) << HexStr(v);
    EXPECT_EQ(read, v) << HexStr(v);
  }
}

// A result of 0 means the key is dropped; otherwise the character to insert comes back,
// upper-cased for hexadecimal letters. Control characters up to Esc pass, so editing keys still
// work. A letter from A to F depends on a "$" in the text, not on hex_allowed: "$1" accepts 'f'
// with the flag off, and "12" refuses 'A' with it on.
TEST(TextConversions, FilterNumberCharLetsOnlyNumberCharactersThrough) {
  struct Case {
    char ch;
    bool min_negative;
    int cursor_pos;
    bool hex_allowed;
    const char* text;
    char expected;
  };
  const Case cases[] = {
      {'0', false, 0, false, "", '0'},
      {'9', false, 2, false, "12", '9'},
      {'\x08', false, 1, false, "1", '\x08'},  // Backspace
      {'\x0D', false, 1, false, "1", '\x0D'},  // Enter
      {'\x1B', false, 1, false, "1", '\x1B'},  // Esc
      {'\x01', false, 0, false, "", '\x01'},   // Ctrl+A
      {'\x1C', false, 0, false, "", 0},        // beyond the control characters that pass
      {'\x7F', false, 0, false, "", 0},
      {'a', false, 0, false, "", 0},  // field 1 to 16: letters are dropped
      {'-', false, 0, false, "", 0},  // minimum not negative
      {'-', true, 0, false, "5", '-'},
      {'-', true, 1, false, "5", 0},  // only in front
      {'+', true, 0, false, "", 0},
      {'$', false, 0, false, "", 0},
      {'$', false, 0, true, "", '$'},
      {'a', false, 1, true, "$", 'A'},  // upper-cased once a "$" stands
      {'F', false, 2, true, "$1", 'F'},
      {'f', false, 2, false, "$1", 'F'},  // the "$" in the text is what counts
      {'g', false, 1, true, "$", 0},
      {'A', false, 0, true, "12", 0},
      {' ', false, 0, false, "", 0},
      {'.', false, 0, false, "", 0},
      {'\xE1', false, 0, false, "", 0},
  };
  for (const Case& c : cases) {
    // The cast through unsigned char makes '\xE1' print as 225, also where plain char is signed.
    EXPECT_EQ(FilterNumberChar(c.ch, c.min_negative, c.cursor_pos, c.hex_allowed, c.text),
              c.expected)
        << "char " << int{static_cast<unsigned char>(c.ch)} << " text \"" << c.text << '"';
  }
}

// NumberFromText cannot tell bad text from zero, so a range check must not rest on its result
// alone: "" is refused for 0 to 16 although it converts to 0. "$F" counts as 15.
TEST(TextConversions, NumberFromTextAndRange) {
  EXPECT_EQ(NumberFromText("250"), 250);
  EXPECT_EQ(NumberFromText(""), 0);
  EXPECT_EQ(NumberFromText("2x"), 0);

  EXPECT_TRUE(TextInRange("1", 1, 16));
  EXPECT_TRUE(TextInRange("16", 1, 16));
  EXPECT_FALSE(TextInRange("17", 1, 16));
  EXPECT_FALSE(TextInRange("0", 1, 16));
  EXPECT_FALSE(TextInRange("", 1, 16));
  EXPECT_FALSE(TextInRange("", 0, 16));  // empty is not zero
  EXPECT_TRUE(TextInRange("-5", -10, 10));
  EXPECT_TRUE(TextInRange("$F", 1, 16));
}

// The value is first limited to the range, then written, then cut to the field width. 5000 becomes
// 999 through the limit, but 1234 lies within 0 to 99999 and loses its last digit to the width of
// 3.
TEST(TextConversions, NumberFieldTextLimitsAndCuts) {
  EXPECT_EQ(NumberFieldText(0, 1, 999, false, 3), "1");
  EXPECT_EQ(NumberFieldText(5000, 1, 999, false, 3), "999");
  EXPECT_EQ(NumberFieldText(220, 1, 999, false, 3), "220");
  EXPECT_EQ(NumberFieldText(1234, 0, 99999, false, 3), "123");  // cut to the field
  EXPECT_EQ(NumberFieldText(31, 0, 255, true, 5), "$1F");
  EXPECT_EQ(NumberFieldText(-7, -10, 10, false, 3), "-7");
}

// LabelCaption drops the "~" marks and adds the quotes. An empty caption still leaves the line
// break in front, so the message then starts with an empty line. With the last argument true, each
// bound is followed by its hexadecimal form, as in 16($10).
TEST(TextConversions, RangeErrorTextNamesTheFieldAndBounds) {
  EXPECT_EQ(LabelCaption("Te~m~po"), "\"Tempo\"");
  EXPECT_EQ(LabelCaption("~C~hange ~t~empo to"), "\"Change tempo to\"");
  EXPECT_EQ(RangeErrorText(LabelCaption("Te~m~po"), 30, 250, false),
            "\"Tempo\"\r\nValue not within range 30 to 250");
  EXPECT_EQ(RangeErrorText("", 1, 999, false), "\r\nValue not within range 1 to 999");
  EXPECT_EQ(RangeErrorText("", 1, 16, true), "\r\nValue not within range 1($1) to 16($10)");
  EXPECT_EQ(RangeErrorText("", -5, 5, false), "\r\nValue not within range -5 to 5");
}

}  // namespace
}  // namespace kordex_test
