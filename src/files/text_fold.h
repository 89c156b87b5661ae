// Bringing a text of an 8-bit Windows code page (1252, as Guitar Pro 3-5
// files store their texts) down to ASCII: a letter with a mark becomes its
// plain letter (é to e, ß to ss, Œ to OE), any other character outside
// printable ASCII "?".
#pragma once

#include <string>
#include <string_view>

namespace files {

struct FoldedText {
  std::string text;
  int folded = 0;  // characters that were not printable ASCII
};

// keep_line_ends keeps CR and LF (for comments); other control characters
// become "?".
FoldedText FoldToAscii(std::string_view windows_1252, bool keep_line_ends = false);

}  // namespace files
