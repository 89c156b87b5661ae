// Recognising the line of a text tab that names the capo: "Capo 2",
// "Capo: 2", "capo: 2nd fret", "Capo on 3", "CAPO at the 5th fret (optional)".
#pragma once

#include <optional>
#include <string_view>

namespace files::text_import {

// The fret a capo line names, 0..12 (a larger number reads as 12); nothing
// when the line is not a capo line. The line starts with the word "capo" in
// any case, after spaces when leading_spaces is set; then come optional ":",
// "-" or "=", the optional words "on", "at" and "the", a number with an
// optional "st", "nd", "rd" or "th", an optional "fret" or "frets", and at
// most a remark that starts with a sign such as "(" or ",".
std::optional<int> CapoOfLine(std::string_view decoded, bool leading_spaces);

}  // namespace files::text_import
