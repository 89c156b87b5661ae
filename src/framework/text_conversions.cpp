// Text and number conversions and the rules of the numeric input line.
#include "framework/text_conversions.h"

#include <algorithm>
#include <iterator>

namespace {

// Converts between numbers and text and holds the rules of a numeric field as functions without
// shared state. TextToNumber is the one parser: StrToInt, NumberFromText and TextInRange build on
// it, each with its own answer to a failed read. HexStr writes the form that TextToNumber reads
// back.
bool IsDecimalDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

char UpperChar(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

}  // namespace

std::string CharString(uint8_t count, char ch) {
  return std::string(count, ch);
}

char LowerChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Padding goes in front, but cutting keeps the front: "7" at width 3 with '0' gives "007", while
// "1234" gives "123".
std::string PadLeft(std::string_view s, uint8_t width, char ch) {
  if (s.size() >= width) return std::string(s.substr(0, width));
  return std::string(width - s.size(), ch) + std::string(s);
}

std::string WordToStr(uint16_t n) {
  return std::to_string(n);
}

std::string WordToStrWidth(uint16_t n, uint8_t width) {
  std::string digits = WordToStr(n);
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

// Works in 64 bits and assigns value only at the very end, so each failing return leaves the
// caller's number as it was.
bool TextToNumber(std::string_view text, int32_t& value) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int base = 10;
  if (pos < text.size() && text[pos] == '$') {
    base = 16;
    ++pos;
  }
  // Rejects empty text and a lone prefix such as "-" or "$", which the digit loop would otherwise
  // accept as 0.
  if (pos == text.size()) return false;

  // The magnitude may reach 2^31 only for a negative number.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    int digit =
        base == 16 ? HexDigitValue(text[pos]) : (IsDecimalDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the text
    // is.
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int16_t StrToInt(std::string_view s) {
  int32_t value = 0;
  if (!TextToNumber(s, value)) return 0;
  // Values beyond 16 bits wrap instead of failing: "65535" gives -1 and "40000" gives -25536.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

std::string HexStr(int32_t v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Negating as unsigned is defined for the lowest value too, where negating the int32_t would
  // overflow.
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  std::string digits;
  // The body runs at least once, so 0 becomes "$0". Digits come out lowest first and are put in
  // front: -255 gives F, then FF, and finally "-$FF".
  do {
    digits.insert(digits.begin(), kDigits[magnitude & 0xF]);
    magnitude >>= 4;
  } while (magnitude != 0);
  return (v < 0 ? "-$" : "$") + digits;
}

char FilterNumberChar(char ch, bool min_negative, int cursor_pos, bool hex_allowed,
                      std::string_view current_text) {
  // Upper-casing first lets the tests below deal with capitals only, and typed "a".."f" end up as
  // capitals in the field.
  ch = UpperChar(ch);
  const auto code = static_cast<unsigned char>(ch);
  if (IsDecimalDigit(ch) || (code >= 1 && code <= 27)) return ch;
  if (ch == '-') return (min_negative && cursor_pos == 0) ? ch : 0;
  if (ch == '$') return hex_allowed ? ch : 0;
  if (ch >= 'A' && ch <= 'F') return current_text.find('$') != std::string_view::npos ? ch : 0;
  return 0;
}

int32_t NumberFromText(std::string_view text) {
  int32_t value = 0;
  return TextToNumber(text, value) ? value : 0;
}

bool TextInRange(std::string_view text, int32_t min, int32_t max) {
  int32_t value = 0;
  // value is compared only after a successful read, so text that is not a number is out of range
  // even when 0 would be inside.
  return TextToNumber(text, value) && value >= min && value <= max;
}

std::string NumberFieldText(int32_t value, int32_t min, int32_t max, bool show_hex,
                            uint16_t max_len) {
  if (value > max) {
    value = max;
  } else if (value < min) {
    value = min;
  }
  // Limiting comes before formatting, so the decimal and hexadecimal forms show the same limited
  // number.
  std::string text = show_hex ? HexStr(value) : std::to_string(value);
  if (text.size() > max_len) text.resize(max_len);
  return text;
}

std::string LabelCaption(std::string_view label_text) {
  std::string caption = "\"";
  std::copy_if(label_text.begin(), label_text.end(), std::back_inserter(caption),
               [](char ch) { return ch != '~'; });
  caption += '"';
  return caption;
}

std::string RangeErrorText(std::string_view caption, int32_t min, int32_t max, bool hex_allowed) {
  // With hex_allowed a bound of 255 reads "255($FF)"; otherwise just "255".
  auto bound_text = [hex_allowed](int32_t bound) {
    std::string text = std::to_string(bound);
    if (hex_allowed) text += "(" + HexStr(bound) + ")";
    return text;
  };
  return std::string(caption) + "\r\nValue not within range " + bound_text(min) + " to " +
         bound_text(max);
}
