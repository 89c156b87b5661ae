// The program's 8 x 16 screen font, for a back end that draws pixels itself.
#pragma once

#include <cstdint>

namespace platform {

// 256 glyphs of 16 bytes. Byte r of a glyph is pixel row r from the top; the
// most significant bit of a byte is the leftmost of the 8 pixel columns.
//
//   codes      contents
//   0          blank
//   128..152   fret numbers 0..24 (digits in rows 4..11)
//   160..162   ruler ticks: full height, rows 11..15, rows 14..15
//   163..166   repeat sign, with dots; repeat start sign, with dots
//   167, 168   wave, tilde
//   others     the ordinary code page 437 glyphs of an 8 x 16 VGA font
//
// The table is generated at build time from a console font and the program's
// own glyphs below.
extern const uint8_t ScreenFont[256][16];

// The program's own 34 glyphs at their codes, zero at every other code.
extern const uint8_t ProgramGlyphs[256][16];

// True for the codes whose glyph is the program's own (128..152, 160..168).
bool IsProgramGlyph(uint8_t code);

}  // namespace platform
