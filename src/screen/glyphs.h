// How each screen character byte appears on a Unicode terminal: code page 437
// for the ordinary characters, and one-cell stand-ins for the program's own
// glyphs (fret numbers, ruler ticks, repeat signs) that a terminal cannot load.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/fret_style.h"

namespace platform {

// One Unicode code point per screen character byte 0..255.
using GlyphTable = std::array<char32_t, 256>;

// The plain code page 437 character of a byte: graphic symbols for 0..31
// (smileys, arrows), the house for 127, accented letters and box drawing above.
char32_t Cp437ToUnicode(uint8_t ch);

// The code page 437 byte 128..255 that shows this code point, if one does.
// ASCII and the graphic symbols of 0..31 are not looked up here.
std::optional<uint8_t> Cp437FromUnicode(char32_t code_point);

// The table a terminal draws with. `circled_21_to_24_fit_one_cell` is the probe
// result: whether the terminal draws U+3251 one cell wide. In the plain style
// frets 10 to 24 are their units digit (FretMarkOf tells them apart), and the
// ruler ticks and repeat signs are characters every Debian console font has.
GlyphTable BuildGlyphTable(bool circled_21_to_24_fit_one_cell,
                           FretStyle style = FretStyle::Circled);

// What sets a plain fret digit apart: nothing for 0 to 9 and for every other
// byte, the tens mark for frets 10 to 19, the twenties mark for 20 to 24. In
// the circled style no byte carries a mark.
enum class FretMark { None, Tens, Twenties };
FretMark FretMarkOf(uint8_t ch, FretStyle style);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(char32_t code_point, std::string* out);

}  // namespace platform
