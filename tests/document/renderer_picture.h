// Rows of the tablature image (positions 1..80) as strings a test compares
// with a literal picture, in the tests' one picture alphabet
// (support/screen_picture.h), with the tablature's attributes as letters:
//
//   "." 0x1F background, "b" 0x19, "g" 0x17, "G" 0x1A, "n" 0x12, "C" 0x1B,
//   "c" 0x13, "Y" 0x1E, "R" 0x4F, "M" 0x3F, "?" other
#pragma once

#include <map>
#include <string>

#include "document/tab_draw_image.h"
#include "support/screen_picture.h"

namespace kordex_test {

inline const std::map<uint8_t, char>& TablatureLegend() {
  static const std::map<uint8_t, char> legend = {{0x1F, '.'}, {0x19, 'b'}, {0x17, 'g'}, {0x1A, 'G'},
                                                 {0x12, 'n'}, {0x1B, 'C'}, {0x13, 'c'}, {0x1E, 'Y'},
                                                 {0x4F, 'R'}, {0x3F, 'M'}};
  return legend;
}

// The characters of positions first..last of a row.
inline std::string Text(const TabImage& image, int row, int first = 1, int last = 78) {
  std::string out;
  for (int pos = first; pos <= last; ++pos) out += Glyph(image.At(row, pos).ch);
  return out;
}

// The attribute letters of positions first..last of a row.
inline std::string Attrs(const TabImage& image, int row, int first = 1, int last = 78) {
  std::string out;
  for (int pos = first; pos <= last; ++pos) {
    const auto found = TablatureLegend().find(image.At(row, pos).attr);
    out.push_back(found == TablatureLegend().end() ? '?' : found->second);
  }
  return out;
}

}  // namespace kordex_test
