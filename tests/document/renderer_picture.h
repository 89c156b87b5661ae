// Turns rows of the tablature image into strings that a test can compare with
// a literal picture: one printable character per position for the glyphs, and
// one letter per position for the attributes.
//
//   glyphs:     fret n = "0".."9", "⑩".."⑳", "㉑".."㉔"; ruler "|" beat, ":" half,
//               "." quarter; "│" bar line, "║" staff break, "]" repeat sign,
//               "»" repeat sign with dots, "[" repeat start, "«" repeat start
//               with dots, "─" separator; "¤" anything unexpected
//   attributes: "." 0x1F background, "b" 0x19, "g" 0x17, "G" 0x1A, "n" 0x12,
//               "C" 0x1B, "c" 0x13, "Y" 0x1E, "R" 0x4F, "M" 0x3F, "?" other
#pragma once

#include <string>

#include "document/tab_draw_image.h"

namespace picture {

inline std::string Utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

inline std::string Glyph(uint8_t ch) {
  if (ch >= 32 && ch <= 126) return std::string(1, static_cast<char>(ch));
  if (ch >= 128 && ch <= 137) return std::string(1, static_cast<char>('0' + ch - 128));
  if (ch >= 138 && ch <= 148) return Utf8(0x2469 + (ch - 138));  // 10..20
  if (ch >= 149 && ch <= 152) return Utf8(0x3251 + (ch - 149));  // 21..24
  switch (ch) {
    case 160:
      return "|";
    case 161:
      return ":";
    case 162:
      return ".";
    case 163:
      return "]";
    case 164:
      return Utf8(0xBB);
    case 165:
      return "[";
    case 166:
      return Utf8(0xAB);
    case 179:
      return Utf8(0x2502);
    case 186:
      return Utf8(0x2551);
    case 196:
      return Utf8(0x2500);
    default:
      return Utf8(0xA4);
  }
}

inline char AttrLetter(uint8_t attr) {
  switch (attr) {
    case 0x1F:
      return '.';
    case 0x19:
      return 'b';
    case 0x17:
      return 'g';
    case 0x1A:
      return 'G';
    case 0x12:
      return 'n';
    case 0x1B:
      return 'C';
    case 0x13:
      return 'c';
    case 0x1E:
      return 'Y';
    case 0x4F:
      return 'R';
    case 0x3F:
      return 'M';
    default:
      return '?';
  }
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
  for (int pos = first; pos <= last; ++pos) out += AttrLetter(image.At(row, pos).attr);
  return out;
}

// Text repeated count times, to build long rows of a picture.
inline std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

}  // namespace picture
