// Questions answered by the terminal description ($TERM's terminfo entry),
// kept apart because <term.h> defines a macro for every capability name.
#pragma once

#include <string>

namespace platform {

// True when the terminal named by $TERM can show 8 or more colours. Reads the
// terminal description only; the screen is left alone (for the start-up check).
bool TerminalHasColours();

// The terminfo string capability name of the current terminal, or fallback
// when it has none. Needs a terminal set up by ncurses.
std::string TerminfoString(const char* name, const char* fallback);

}  // namespace platform
