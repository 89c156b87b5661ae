// What each kind of terminal answered when asked how wide it draws a circled
// number (U+3251), kept between runs so that a start asks only once per
// terminal type. The answers live in KORDEX.TRM in the configuration
// directory, one line per terminal type: the TERM value, a space, 1 (one
// cell wide) or 0. One more line, ":fonts 1" or ":fonts 0", keeps whether an
// installed font draws the circled numbers 10 to 20 (fontconfig's answer,
// the same for every terminal type of this machine).
#pragma once

#include <optional>
#include <string>

namespace platform {

// The file's path, or empty when no configuration directory is known.
std::string TerminalAnswersPath();

// The remembered answer for the terminal type term, if any.
std::optional<bool> RememberedCircledFit(const std::string& term);

// Stores the answer for term (replacing an older one) through ReplaceFile;
// a file that cannot be written is left alone, the next start asks again.
// At most 64 terminal types are kept, the latest last.
void RememberCircledFit(const std::string& term, bool fits);

// The remembered fonts' answer, and storing it, in the same way.
std::optional<bool> RememberedCircledFont();
void RememberCircledFont(bool installed);

}  // namespace platform
