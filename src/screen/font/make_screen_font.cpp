// Build tool: writes the C++ source of ScreenFont. Reads an uncompressed PSF
// console font (version 1 or 2, with a Unicode table) on standard input, takes
// from it the 8 x 16 glyph of every ordinary code page 437 character, puts the
// program's own glyphs at their codes and leaves code 0 blank. Fails (exit 1,
// nothing written) when the font is not 8 x 16 or lacks a character, so a
// wrong font can never slip into the build.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screen/glyphs.h"
#include "screen/screen_font.h"

namespace {

constexpr int kRows = 16;

struct PsfFont {
  std::vector<uint8_t> glyph_bytes;  // glyph_count * kRows
  std::map<char32_t, int> glyph_of;  // code point -> glyph index
};

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence at d[*at]; advances *at.
char32_t NextUtf8(const std::vector<uint8_t>& d, size_t* at) {
  const uint8_t lead = d[(*at)++];
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
  while (more-- > 0 && *at < d.size()) cp = cp << 6 | (d[(*at)++] & 0x3F);
  return cp;
}

std::optional<PsfFont> ParsePsf(const std::vector<uint8_t>& d, std::string* error) {
  PsfFont font;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    const int count = (d[2] & 0x01) ? 512 : 256;
    const bool has_table = (d[2] & 0x06) != 0;
    if (d[3] != kRows || !has_table) {
      *error = "PSF1 font is not 8 x 16 with a Unicode table";
      return std::nullopt;
    }
    const size_t table = 4 + static_cast<size_t>(count) * kRows;
    if (d.size() < table) {
      *error = "PSF1 font is cut short";
      return std::nullopt;
    }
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
  if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
    const uint32_t header = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16),
                   bytes_per_glyph = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
    if (width != 8 || height != kRows || bytes_per_glyph != kRows || !(flags & 1)) {
      *error = "PSF2 font is not 8 x 16 with a Unicode table";
      return std::nullopt;
    }
    const size_t table = header + static_cast<size_t>(count) * kRows;
    if (d.size() < table) {
      *error = "PSF2 font is cut short";
      return std::nullopt;
    }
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
  *error = "input is not a PSF font";
  return std::nullopt;
}

// The code point whose glyph the font shows for an ordinary code.
char32_t CodePointFor(int code) {
  // The font draws the triangles of codes 16 and 17 as U+25B6 and U+25C0.
  if (code == 16) return U'\u25B6';
  if (code == 17) return U'\u25C0';
  return platform::Cp437ToUnicode(static_cast<uint8_t>(code));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_screen_font OUTPUT.cpp < font.psf\n";
    return 1;
  }
  std::cin >> std::noskipws;
  const std::vector<uint8_t> data{std::istream_iterator<char>(std::cin),
                                  std::istream_iterator<char>()};
  std::string error;
  const std::optional<PsfFont> font = ParsePsf(data, &error);
  if (!font) {
    std::cerr << "make_screen_font: " << error << "\n";
    return 1;
  }

  uint8_t table[256][kRows] = {};
  for (int code = 1; code < 256; ++code) {
    const uint8_t* rows = nullptr;
    if (platform::IsProgramGlyph(static_cast<uint8_t>(code))) {
      rows = platform::ProgramGlyphs[code];
    } else {
      const char32_t cp = CodePointFor(code);
      const auto found = font->glyph_of.find(cp);
      if (found == font->glyph_of.end()) {
        std::fprintf(stderr, "make_screen_font: the font has no glyph for code %d (U+%04X)\n", code,
                     static_cast<unsigned>(cp));
        return 1;
      }
      rows = &font->glyph_bytes[static_cast<size_t>(found->second) * kRows];
    }
    for (int r = 0; r < kRows; ++r) table[code][r] = rows[r];
  }

  std::string out =
      "// Generated at build time by make_screen_font from a console font and the\n"
      "// program's own glyphs. Do not edit.\n"
      "#include \"screen/screen_font.h\"\n\n"
      "namespace platform {\n\n"
      "const uint8_t ScreenFont[256][16] = {\n";
  char line[160];
  for (int code = 0; code < 256; ++code) {
    out += "    {";
    for (int r = 0; r < kRows; ++r) {
      std::snprintf(line, sizeof line, "0x%02X%s", table[code][r], r + 1 < kRows ? ", " : "");
      out += line;
    }
    std::snprintf(line, sizeof line, "},  // %d\n", code);
    out += line;
  }
  out += "};\n\n}  // namespace platform\n";

  const std::string path = argv[1];
  // A name of this run's own, so that two runs never share a half-written file.
  const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file) {
      std::cerr << "make_screen_font: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::cerr << "make_screen_font: cannot rename to " << path << "\n";
    return 1;
  }
  return 0;
}
