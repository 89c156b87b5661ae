// Reading PSF1 (16-bit Unicode table) and PSF2 (UTF-8 table) console fonts,
// and merging one with the program's glyphs. A table entry may also list
// sequences of code points (after 0xFFFE or 0xFE); only single code points
// name a glyph.
#include "screen/font/psf_font.h"

#include <cstdio>

#include "screen/glyphs.h"
#include "screen/screen_font.h"

namespace platform {
namespace {

constexpr uint32_t kPsf2Magic = 0x864AB572u;

uint32_t Le32(std::span<const uint8_t> d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence at d[*at]; advances *at.
char32_t NextUtf8(std::span<const uint8_t> d, size_t* at) {
  const uint8_t lead = d[(*at)++];
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
  while (more-- > 0 && *at < d.size()) cp = cp << 6 | (d[(*at)++] & 0x3F);
  return cp;
}

bool IsPsf1(std::span<const uint8_t> d) {
  return d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04;
}

bool IsPsf2(std::span<const uint8_t> d) {
  return d.size() >= 32 && Le32(d, 0) == kPsf2Magic;
}

// PSF1: 4-byte header (magic, mode, rows), 256 or 512 glyphs, then per
// glyph 16-bit code points ended by 0xFFFF.
std::optional<PsfFont> ReadPsf1(std::span<const uint8_t> d, std::string& error) {
  const int count = (d[2] & 0x01) ? 512 : 256;
  const bool has_table = (d[2] & 0x06) != 0;
  if (d[3] != kPsfGlyphRows || !has_table) {
    error = "PSF1 font is not 8 x 16 with a Unicode table";
    return std::nullopt;
  }
  const size_t table = 4 + static_cast<size_t>(count) * kPsfGlyphRows;
  if (d.size() < table) {
    error = "PSF1 font is cut short";
    return std::nullopt;
  }
  PsfFont font;
  font.glyph_bytes.assign(d.begin() + 4, d.begin() + static_cast<long>(table));
  size_t at = table;
  for (int glyph = 0; glyph < count && at + 1 < d.size(); ++glyph) {
    bool in_sequence = false;
    while (at + 1 < d.size()) {
      const char32_t v = d[at] | d[at + 1] << 8;
      at += 2;
      if (v == 0xFFFF) break;
      if (v == 0xFFFE) in_sequence = true;
      if (!in_sequence && v != 0xFFFE) font.glyph_of.emplace(v, glyph);
    }
  }
  return font;
}

// PSF2: a 32-byte header (magic, version, header size, flags, count, bytes
// per glyph, height, width), the glyphs, then per glyph UTF-8 code points
// ended by 0xFF.
std::optional<PsfFont> ReadPsf2(std::span<const uint8_t> d, std::string& error) {
  const uint32_t header = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16),
                 bytes_per_glyph = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
  if (width != 8 || height != kPsfGlyphRows || bytes_per_glyph != kPsfGlyphRows || !(flags & 1)) {
    error = "PSF2 font is not 8 x 16 with a Unicode table";
    return std::nullopt;
  }
  const size_t table = header + static_cast<size_t>(count) * kPsfGlyphRows;
  if (d.size() < table) {
    error = "PSF2 font is cut short";
    return std::nullopt;
  }
  PsfFont font;
  font.glyph_bytes.assign(d.begin() + header, d.begin() + static_cast<long>(table));
  size_t at = table;
  for (uint32_t glyph = 0; glyph < count && at < d.size(); ++glyph) {
    bool in_sequence = false;
    while (at < d.size()) {
      if (d[at] == 0xFF) {
        ++at;
        break;
      }
      if (d[at] == 0xFE) {
        in_sequence = true;
        ++at;
        continue;
      }
      const char32_t cp = NextUtf8(d, &at);
      if (!in_sequence) font.glyph_of.emplace(cp, static_cast<int>(glyph));
    }
  }
  return font;
}

}  // namespace

std::optional<PsfFont> ReadPsfFont(std::span<const uint8_t> data, std::string& error) {
  if (IsPsf1(data)) return ReadPsf1(data, error);
  if (IsPsf2(data)) return ReadPsf2(data, error);
  error = "input is not a PSF font";
  return std::nullopt;
}

char32_t ScreenCodePoint(int code) {
  if (code == 16) return U'\u25B6';
  if (code == 17) return U'\u25C0';
  return Cp437ToUnicode(static_cast<uint8_t>(code));
}

std::optional<ScreenFontGlyphs> MakeScreenFontGlyphs(const PsfFont& font, std::string& error) {
  ScreenFontGlyphs glyphs{};
  for (int code = 1; code < 256; ++code) {
    const uint8_t* rows = nullptr;
    if (IsProgramGlyph(static_cast<uint8_t>(code))) {
      rows = ProgramGlyphs[code];
    } else {
      const char32_t cp = ScreenCodePoint(code);
      const auto found = font.glyph_of.find(cp);
      if (found == font.glyph_of.end()) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "the font has no glyph for code %d (U+%04X)", code,
                      static_cast<unsigned>(cp));
        error = reason;
        return std::nullopt;
      }
      rows = &font.glyph_bytes[static_cast<size_t>(found->second) * kPsfGlyphRows];
    }
    for (int r = 0; r < kPsfGlyphRows; ++r) glyphs[static_cast<size_t>(code)][r] = rows[r];
  }
  return glyphs;
}

}  // namespace platform
