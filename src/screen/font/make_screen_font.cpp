// Build tool: writes the C++ source of ScreenFont. Reads an uncompressed PSF
// console font (version 1 or 2, with a Unicode table) on standard input and
// writes the screen font psf_font.cpp makes from it: the 8 x 16 glyph of every
// ordinary code page 437 character, the program's own glyphs at their codes,
// code 0 blank. Fails (exit 1, nothing written) when the font is not 8 x 16 or
// lacks a character, so a wrong font can never slip into the build.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "screen/font/psf_font.h"

namespace {

// The C++ source of ScreenFont holding glyphs.
std::string FontSource(const platform::ScreenFontGlyphs& glyphs) {
  std::string out =
      "// Generated at build time by make_screen_font from a console font and the\n"
      "// program's own glyphs. Do not edit.\n"
      "#include \"screen/screen_font.h\"\n\n"
      "namespace platform {\n\n"
      "const uint8_t ScreenFont[256][16] = {\n";
  char line[160];
  for (size_t code = 0; code < glyphs.size(); ++code) {
    out += "    {";
    for (size_t r = 0; r < glyphs[code].size(); ++r) {
      std::snprintf(line, sizeof line, "0x%02X%s", glyphs[code][r],
                    r + 1 < glyphs[code].size() ? ", " : "");
      out += line;
    }
    std::snprintf(line, sizeof line, "},  // %zu\n", code);
    out += line;
  }
  out += "};\n\n}  // namespace platform\n";
  return out;
}

// Writes text under a name of this run's own, so that two runs never share
// a half-written file, and renames it to path.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
      std::cerr << "make_screen_font: cannot write " << temporary << "\n";
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::cerr << "make_screen_font: cannot rename to " << path << "\n";
    return false;
  }
  return true;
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
  const std::optional<platform::PsfFont> font = platform::ReadPsfFont(data, error);
  const std::optional<platform::ScreenFontGlyphs> glyphs =
      font ? platform::MakeScreenFontGlyphs(*font, error) : std::nullopt;
  if (!glyphs) {
    std::cerr << "make_screen_font: " << error << "\n";
    return 1;
  }
  return WriteWhole(argv[1], FontSource(*glyphs)) ? 0 : 1;
}
