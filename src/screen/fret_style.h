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

// The style a start with these environment values (null when unset) is told
// to use: KORDEX_FRETS when it names a style, else plain on the Linux console
// (TERM=linux), whose fonts have no circled numbers. Nothing otherwise: then
// the installed fonts decide (FretStyleForFonts).
std::optional<FretStyle> ChosenFretStyle(const char* kordex_frets, const char* term);

// The style where nothing chose one: circled only when the session runs on
// this machine (a session over SSH draws with the other machine's fonts)
// and an installed font draws the circled numbers 10 to 20.
FretStyle FretStyleForFonts(bool remote_session, bool circled_font_installed);

// The choice of the command line's --frets (SetFretStyle), else
// ChosenFretStyle of the environment; nothing when the fonts decide.
std::optional<FretStyle> FretStyleChoice();

// The style in use: FretStyleChoice, else what the terminal settled on from
// its fonts (SetFontsFretStyle), else plain.
FretStyle ActiveFretStyle();
void SetFretStyle(FretStyle style);
void SetFontsFretStyle(FretStyle style);

// The word for a style ("plain", "circled").
std::string_view FretStyleName(FretStyle style);

}  // namespace platform
