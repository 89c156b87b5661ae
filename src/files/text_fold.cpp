// The plain letters of Windows-1252's letters with marks.
#include "files/text_fold.h"

#include <array>
#include <cstdint>

namespace files {
namespace {

// Windows-1252 0xC0..0xFF; "" where the character is not a letter.
constexpr std::array<const char*, 64> kLatinLetters = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

// Returns "" for a byte that stands for no letter, be it from the table (0xD7, 0xF7) or the
// default case; FoldToAscii turns that into "?".
const char* PlainLetter(uint8_t byte) {
  if (byte >= 0xC0) return kLatinLetters[byte - 0xC0];
  switch (byte) {
    case 0x83:
      return "f";
    case 0x8A:
      return "S";
    case 0x8C:
      return "OE";
    case 0x8E:
      return "Z";
    case 0x9A:
      return "s";
    case 0x9C:
      return "oe";
    case 0x9E:
      return "z";
    case 0x9F:
      return "Y";
    default:
      return "";
  }
}

}  // namespace

FoldedText FoldToAscii(std::string_view windows_1252, bool keep_line_ends) {
  FoldedText folded;
  folded.text.reserve(windows_1252.size());
  for (const char c : windows_1252) {
    // Where char is signed, bytes from 0x80 up would be negative and miss the range tests below.
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 32 && byte < 127) {
      folded.text += c;
      continue;
    }
    if (keep_line_ends && (c == '\r' || c == '\n')) {
      folded.text += c;
      continue;
    }
    // Counts input characters, not output: 0xDF adds one though it writes "ss". Control characters
    // count too, but line ends kept above do not.
    ++folded.folded;
    // Below 0x80 only control characters and 127 get this far, and they have no plain letter.
    const char* plain = byte >= 0x80 ? PlainLetter(byte) : "";
    folded.text += *plain ? plain : "?";
  }
  return folded;
}

}  // namespace files
