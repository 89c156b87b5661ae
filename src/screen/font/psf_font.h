// The console fonts the screen font is made from: an uncompressed PSF font
// (version 1 or 2) with a Unicode table, read into its glyphs and the code
// points each shows; and the 256 glyphs of the screen font taken from it, the
// program's own glyphs at their codes. Each refuses, with its reason, a font
// that would give a wrong screen font.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kPsfGlyphRows = 16;

struct PsfFont {
  std::vector<uint8_t> glyph_bytes;  // kPsfGlyphRows bytes a glyph, in font order
  std::map<char32_t, int> glyph_of;  // code point -> glyph index (single code points only)
};

// The font in data, or nothing with error set: "input is not a PSF font",
// "PSF1 font is not 8 x 16 with a Unicode table" (or PSF2), "PSF1 font is cut
// short" (or PSF2).
std::optional<PsfFont> ReadPsfFont(std::span<const uint8_t> data, std::string& error);

// The code point whose glyph the screen shows for an ordinary code: the code
// page 437 character, with the font's triangles for codes 16 and 17.
char32_t ScreenCodePoint(int code);

using ScreenFontGlyphs = std::array<std::array<uint8_t, kPsfGlyphRows>, 256>;

// Code 0 blank, the program's glyphs at their codes, every other code's
// glyph from font; nothing with error set ("the font has no glyph for code 65
// (U+0041)") when the font lacks one.
std::optional<ScreenFontGlyphs> MakeScreenFontGlyphs(const PsfFont& font, std::string& error);

}  // namespace platform
