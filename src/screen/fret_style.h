// How a terminal shows the frets 10 to 24, which have no digit of their own.
// `circled` uses the circled numbers of Unicode (one cell each, but missing
// from the usual monospace fonts); `plain` needs nothing but ASCII digits and
// attributes: the units digit, in reverse video for 10 to 19 and in a colour
// of its own for 20 to 24, with ruler ticks and repeat signs that the Linux
// console's fonts have.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class FretStyle { Circled, Plain };

// "plain" or "circled" (either case); nothing for anything else.
std::optional<FretStyle> ParseFretStyle(std::string_view text);

// The style for a start with these environment values (null when unset):
// KORDEX_FRETS when it names a style, else plain on the Linux console
// (TERM=linux) and circled elsewhere.
FretStyle DefaultFretStyle(const char* kordex_frets, const char* term);

// The style the terminal back end uses: the one set with SetFretStyle (the
// command line's --frets), else DefaultFretStyle of the environment.
FretStyle ActiveFretStyle();
void SetFretStyle(FretStyle style);

// The word for a style ("plain", "circled").
std::string_view FretStyleName(FretStyle style);

}  // namespace platform
