// Text and number conversions shared by the dialogs, the tablature drawing and
// the exports, plus the pure rules of the numeric input line (which characters
// it lets through, how it reads and shows its number, its range message).
// Texts are 8-bit characters; "blank" means the space character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Count copies of ch.
std::string CharString(uint8_t count, char ch);

// "A".."Z" become "a".."z"; every other character is returned unchanged.
char LowerChar(char ch);

// s cut to its first width characters when longer, else ch put in front until
// the length is width.
std::string PadLeft(std::string_view s, uint8_t width, char ch);

// The decimal digits of n, not padded.
std::string WordToStr(uint16_t n);

// The decimal digits of n padded in front with blanks to width; longer numbers
// are not cut.
std::string WordToStrWidth(uint16_t n, uint8_t width);

// Reads text as a whole number: leading blanks are skipped, then an optional
// "+" or "-", then either decimal digits or "$" and hexadecimal digits (either
// case), and nothing after them. The signed value must fit in 32 bits (so
// "$FFFFFFFF" fails while "-$80000000" gives the lowest value). Returns false,
// leaving value untouched, for any other text, the empty text included.
bool TextToNumber(std::string_view text, int32_t& value);

// The low 16 bits of TextToNumber's result; 0 when s is not a number.
int16_t StrToInt(std::string_view s);

// "$" and the upper-case hexadecimal digits of v without leading zeros (at
// least one digit). A negative v gives "-$" and the digits of its magnitude,
// which TextToNumber reads back to v.
std::string HexStr(int32_t v);

// What a key's character becomes in a numeric field: the character upper-cased
// when it may be typed there, 0 when it is thrown away. ch is the non-zero
// character code of the key; min_negative says whether the field's minimum is
// below zero, cursor_pos is the cursor's position in current_text. Digits and
// control characters 1..27 pass; "-" only at position 0 of a field that takes
// negative values; "$" only when hex_allowed; "A".."F" only once current_text
// holds a "$".
char FilterNumberChar(char ch, bool min_negative, int cursor_pos, bool hex_allowed,
                      std::string_view current_text);

// The number a numeric field hands back: its text read by TextToNumber, 0 when
// the text is not a number.
int32_t NumberFromText(std::string_view text);

// Whether text is a number within min..max (inclusive).
bool TextInRange(std::string_view text, int32_t min, int32_t max);

// The text a numeric field shows for value: value limited to min..max, in
// decimal (HexStr when show_hex), cut to max_len characters.
std::string NumberFieldText(int32_t value, int32_t min, int32_t max, bool show_hex,
                            uint16_t max_len);

// The caption of a field in the range message: the label's text with every "~"
// removed, between double quotes. Fields without a label use an empty caption.
std::string LabelCaption(std::string_view label_text);

// The message shown when a field's number is missing or outside min..max:
// caption, CR LF, "Value not within range ", min, " to ", max; each bound is
// followed by "(" HexStr ")" when hex_allowed.
std::string RangeErrorText(std::string_view caption, int32_t min, int32_t max, bool hex_allowed);
