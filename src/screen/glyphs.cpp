// The one table that turns screen bytes into terminal characters. Code page
// 437 comes first; the program's own glyphs then replace codes 128..152 and
// 160..168 with one-cell characters that keep each glyph's role.
#include "screen/glyphs.h"

namespace platform {
namespace {

// Code page 437, sixteen bytes per line.
// clang-format off
constexpr GlyphTable kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x00
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x10
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x20
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x30
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x40
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x50
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x60
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 0x70
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x80
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x90
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xa0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xb0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xc0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xd0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xe0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xf0
};
// clang-format on

// The program's glyphs as one terminal cell each.
//
//   code      shows                      characters
//   128..137  frets 0..9                 the digits 0..9
//   138..148  frets 10..20               circled ten..twenty U+2469..U+2473
//   149..152  frets 21..24               circled U+3251..U+3254 where the terminal
//                                        draws them one cell wide, otherwise the
//                                        filled circled 1..4 U+2776..U+2779
//   160       tall ruler tick (beat)     U+2502 light vertical
//   161       medium tick (half beat)    U+2577 light down (lower half)
//   162       short tick (quarter beat)  U+02CC low vertical line
//   163       repeat sign                U+2590 right half block
//   164       repeat sign with dots      U+259F right half with lower-left quarter
//   165       repeat start sign          U+258C left half block
//   166       repeat start with dots     U+2599 left half with lower-right quarter
//   167       wave                       U+223F sine wave
//   168       tilde                      U+02DC small tilde (high in the cell)
constexpr char32_t kFretTwentyOneWide = U'\u3251';
constexpr char32_t kFretTwentyOneFallback = U'\u2776';

// The plain style's ticks and repeat signs: a tall line, a colon and a dot
// for the three ticks; brackets for the repeat lines (closing at the end of
// the repeat, opening at its start) and the double line with a side bar for
// the rows with the dots.
constexpr std::array<char32_t, 7> kPlainSignGlyphs = {
    U'\u2502', U':', U'.', U']', U'\u2562', U'[', U'\u255F',
};

constexpr std::array<char32_t, 9> kSignGlyphs = {
    U'\u2502', U'\u2577', U'\u02CC', U'\u2590', U'\u259F',
    U'\u258C', U'\u2599', U'\u223F', U'\u02DC',
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) {
  return kCp437[ch];
}

std::optional<uint8_t> Cp437FromUnicode(char32_t code_point) {
  if (code_point < 0x80) return std::nullopt;
  for (int ch = 128; ch < 256; ++ch) {
    if (kCp437[ch] == code_point) return static_cast<uint8_t>(ch);
  }
  return std::nullopt;
}

GlyphTable BuildGlyphTable(bool circled_21_to_24_fit_one_cell, FretStyle style) {
  GlyphTable table = kCp437;
  if (style == FretStyle::Plain) {
    for (int fret = 0; fret <= 24; ++fret) table[128 + fret] = U'0' + fret % 10;
    for (size_t i = 0; i < kSignGlyphs.size(); ++i) table[160 + i] = kSignGlyphs[i];
    for (size_t i = 0; i < kPlainSignGlyphs.size(); ++i) table[160 + i] = kPlainSignGlyphs[i];
    table[0xFF] = U' ';
    return table;
  }
  for (int fret = 0; fret <= 9; ++fret) table[128 + fret] = U'0' + fret;
  for (int fret = 10; fret <= 20; ++fret) table[128 + fret] = U'\u2469' + (fret - 10);
  const char32_t twenty_one =
      circled_21_to_24_fit_one_cell ? kFretTwentyOneWide : kFretTwentyOneFallback;
  for (int fret = 21; fret <= 24; ++fret) table[128 + fret] = twenty_one + (fret - 21);
  for (size_t i = 0; i < kSignGlyphs.size(); ++i) table[160 + i] = kSignGlyphs[i];
  table[0xFF] = U' ';  // the no-break space draws as a plain blank
  return table;
}

FretMark FretMarkOf(uint8_t ch, FretStyle style) {
  if (style != FretStyle::Plain || ch < 128 + 10 || ch > 128 + 24) return FretMark::None;
  return ch < 128 + 20 ? FretMark::Tens : FretMark::Twenties;
}

void AppendUtf8(char32_t code_point, std::string* out) {
  if (code_point < 0x80) {
    out->push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace platform
