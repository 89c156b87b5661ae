// The console font reader and the screen font made from it: PSF1 and PSF2
// with their Unicode tables, and the fonts refused (not 8 x 16, no Unicode
// table, cut short, a character missing) with their reasons.
#include "screen/font/psf_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_font.h"

namespace {

using Bytes = std::vector<uint8_t>;

void PutLe32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutUtf8(Bytes& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<uint8_t>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<uint8_t>(0xC0 | cp >> 6));
    out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<uint8_t>(0xE0 | cp >> 12));
    out.push_back(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
  }
}

// Glyph g of a made font has every row g % 256, so a test sees which glyph
// a code point found.
void PutGlyphs(Bytes& out, size_t count, size_t rows) {
  for (size_t g = 0; g < count; ++g) out.insert(out.end(), rows, static_cast<uint8_t>(g));
}

struct Psf2Shape {
  uint32_t width = 8;
  uint32_t height = 16;
  uint32_t flags = 1;  // has a Unicode table
};

// A PSF2 font; names[g] lists glyph g's code points, and sequences[g] (when
// given) a sequence it also shows.
Bytes Psf2(const std::vector<std::u32string>& names, Psf2Shape shape = {},
           const std::vector<std::u32string>& sequences = {}) {
  Bytes out;
  for (uint32_t v : {0x864AB572u, 0u, 32u, shape.flags, static_cast<uint32_t>(names.size()),
                     shape.height * ((shape.width + 7) / 8), shape.height, shape.width}) {
    PutLe32(out, v);
  }
  PutGlyphs(out, names.size(), shape.height * ((shape.width + 7) / 8));
  for (size_t g = 0; g < names.size(); ++g) {
    for (char32_t cp : names[g]) PutUtf8(out, cp);
    if (g < sequences.size() && !sequences[g].empty()) {
      out.push_back(0xFE);
      for (char32_t cp : sequences[g]) PutUtf8(out, cp);
    }
    out.push_back(0xFF);
  }
  return out;
}

// A PSF1 font of 256 glyphs (512 with mode bit 0) with rows rows a glyph;
// names[g] lists glyph g's code points, and after 0xFFFE a sequence.
Bytes Psf1(uint8_t mode, uint8_t rows, const std::vector<std::u16string>& names) {
  Bytes out = {0x36, 0x04, mode, rows};
  const size_t count = (mode & 1) ? 512 : 256;
  PutGlyphs(out, count, rows);
  for (size_t g = 0; g < count; ++g) {
    if (g < names.size()) {
      for (char16_t v : names[g]) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>(v >> 8));
      }
    }
    out.push_back(0xFF);
    out.push_back(0xFF);
  }
  return out;
}

// Names for 256 glyphs: glyph g shows the screen's character for code g.
std::vector<std::u32string> ScreenNames() {
  std::vector<std::u32string> names(256);
  for (int code = 1; code < 256; ++code) {
    if (!platform::IsProgramGlyph(static_cast<uint8_t>(code))) {
      names[static_cast<size_t>(code)] = {platform::ScreenCodePoint(code)};
    }
  }
  return names;
}

Bytes CutShort(Bytes font, size_t keep) {
  font.resize(keep);
  return font;
}

TEST(PsfFont, FontsThatWouldGiveAWrongScreenFontAreRefused) {
  struct Case {
    const char* what;
    Bytes data;
    const char* error;
  };
  const Case cases[] = {
      {"empty", {}, "input is not a PSF font"},
      {"a gzip file", {0x1F, 0x8B, 0x08, 0x00}, "input is not a PSF font"},
      {"PSF1 8 x 14", Psf1(0x02, 14, {}), "PSF1 font is not 8 x 16 with a Unicode table"},
      {"PSF1 without table", Psf1(0x00, 16, {}), "PSF1 font is not 8 x 16 with a Unicode table"},
      {"PSF1 cut short", CutShort(Psf1(0x02, 16, {}), 4 + 255 * 16), "PSF1 font is cut short"},
      {"PSF2 8 x 8", Psf2({U"A"}, {.height = 8}), "PSF2 font is not 8 x 16 with a Unicode table"},
      {"PSF2 9 wide", Psf2({U"A"}, {.width = 9}), "PSF2 font is not 8 x 16 with a Unicode table"},
      {"PSF2 without table", Psf2({U"A"}, {.flags = 0}),
       "PSF2 font is not 8 x 16 with a Unicode table"},
      {"PSF2 cut short", CutShort(Psf2({U"A", U"B"}), 32 + 16 + 8), "PSF2 font is cut short"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::ReadPsfFont(c.data, error).has_value()) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(PsfFont, Psf1GlyphsAndTheirCodePointsButNoSequences) {
  std::vector<std::u16string> names(300);
  names[65] = u"A\u0391";         // Latin and Greek capital A share a glyph
  names[66] = u"B\uFFFE\u0301C";  // B, then a sequence naming no glyph
  names[299] = u"\u25B6";         // beyond 256: only in a 512-glyph font
  std::string error;
  const auto small = platform::ReadPsfFont(Psf1(0x02, 16, names), error);
  ASSERT_TRUE(small.has_value()) << error;
  EXPECT_EQ(small->glyph_bytes.size(), 256u * 16);
  EXPECT_EQ(small->glyph_of.at(U'A'), 65);
  EXPECT_EQ(small->glyph_of.at(U'\u0391'), 65);
  EXPECT_EQ(small->glyph_of.at(U'B'), 66);
  EXPECT_FALSE(small->glyph_of.contains(U'\u0301'));
  EXPECT_FALSE(small->glyph_of.contains(U'C'));
  EXPECT_FALSE(small->glyph_of.contains(U'\u25B6'));
  EXPECT_EQ(small->glyph_bytes[65 * 16], 65);

  const auto large = platform::ReadPsfFont(Psf1(0x03, 16, names), error);
  ASSERT_TRUE(large.has_value()) << error;
  EXPECT_EQ(large->glyph_bytes.size(), 512u * 16);
  EXPECT_EQ(large->glyph_of.at(U'\u25B6'), 299);
}

TEST(PsfFont, Psf2GlyphsAndTheirUtf8CodePointsButNoSequences) {
  const Bytes data = Psf2({U"", U"A", U"\u00E9\u25B6"}, {}, {U"", U"", U"e\u0301"});
  std::string error;
  const auto font = platform::ReadPsfFont(data, error);
  ASSERT_TRUE(font.has_value()) << error;
  EXPECT_EQ(font->glyph_bytes.size(), 3u * 16);
  EXPECT_EQ(font->glyph_of.at(U'A'), 1);
  EXPECT_EQ(font->glyph_of.at(U'\u00E9'), 2);
  EXPECT_EQ(font->glyph_of.at(U'\u25B6'), 2);
  EXPECT_FALSE(font->glyph_of.contains(U'e'));
  EXPECT_EQ(font->glyph_of.size(), 3u);
}

TEST(PsfFont, TheScreenFontTakesTheConsoleGlyphsAndKeepsTheProgramsOwn) {
  std::string error;
  const auto font = platform::ReadPsfFont(Psf2(ScreenNames()), error);
  ASSERT_TRUE(font.has_value()) << error;
  const auto glyphs = platform::MakeScreenFontGlyphs(*font, error);
  ASSERT_TRUE(glyphs.has_value()) << error;
  EXPECT_EQ((*glyphs)[0], (std::array<uint8_t, 16>{})) << "code 0 is blank";
  EXPECT_EQ((*glyphs)['A'][0], 'A');
  EXPECT_EQ((*glyphs)[16][15], 16) << "the right triangle";
  EXPECT_EQ((*glyphs)[0xB3][7], 0xB3) << "a box line";
  for (int code : {128, 152, 160, 168}) {
    for (int r = 0; r < 16; ++r) {
      EXPECT_EQ((*glyphs)[static_cast<size_t>(code)][static_cast<size_t>(r)],
                platform::ProgramGlyphs[code][r])
          << code << " row " << r;
    }
  }
}

TEST(PsfFont, AFontLackingACharacterMakesNoScreenFont) {
  std::vector<std::u32string> names = ScreenNames();
  names['A'] = U"";
  std::string error;
  const auto font = platform::ReadPsfFont(Psf2(names), error);
  ASSERT_TRUE(font.has_value()) << error;
  EXPECT_FALSE(platform::MakeScreenFontGlyphs(*font, error).has_value());
  EXPECT_EQ(error, "the font has no glyph for code 65 (U+0041)");
}

}  // namespace
