// A font directory for fontconfig made by the test: one small bitmap font
// (BDF, a text format FreeType reads) holding exactly the characters asked
// for, each a filled 8 x 16 cell, and a fonts.conf that lists only that
// directory, with a cache of its own beside it. Point FONTCONFIG_FILE at
// the returned file and fontconfig knows no other font.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kordex_test {

inline std::string BdfFont(const std::vector<char32_t>& characters) {
  std::string text =
      "STARTFONT 2.1\n"
      "FONT -kordex-fixture-medium-r-normal--16-160-75-75-c-80-iso10646-1\n"
      "SIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -4\n"
      "STARTPROPERTIES 4\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
      "FONT_ASCENT 12\nFONT_DESCENT 4\nENDPROPERTIES\n";
  text += "CHARS " + std::to_string(characters.size()) + "\n";
  for (const char32_t ch : characters) {
    char name[16];
    std::snprintf(name, sizeof name, "u%04X", static_cast<unsigned>(ch));
    text += std::string("STARTCHAR ") + name + "\nENCODING " + std::to_string(ch) + "\n";
    text += "SWIDTH 500 0\nDWIDTH 8 0\nBBX 8 16 0 -4\nBITMAP\n";
    for (int row = 0; row < 16; ++row) text += "FF\n";
    text += "ENDCHAR\n";
  }
  return text + "ENDFONT\n";
}

// Writes fonts/ (with the font, when characters is not empty) and fonts.conf
// below dir; returns the path of fonts.conf.
inline std::string WriteFontConfig(const TempDir& dir, const std::vector<char32_t>& characters) {
  std::filesystem::create_directories(dir.File("fonts"));
  if (!characters.empty()) dir.Write("fonts/fixture.bdf", BdfFont(characters));
  return dir.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" +
                                     dir.File("fonts") + "</dir>\n  <cachedir>" +
                                     dir.File("font-cache") + "</cachedir>\n</fontconfig>\n");
}

// The circled numbers 10 to 20, first to last.
inline std::vector<char32_t> CircledTenToTwenty(char32_t last = U'\u2473') {
  std::vector<char32_t> characters;
  for (char32_t ch = U'\u2469'; ch <= last; ++ch) characters.push_back(ch);
  return characters;
}

}  // namespace kordex_test
