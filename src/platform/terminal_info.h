// Questions answered by the terminal description ($TERM's terminfo entry),
// kept apart because <term.h> defines a macro for every capability name.
#pragma once

#include <string>

namespace platform {

// The terminfo string capability name of the current terminal, or fallback
// when it has none. Needs a terminal set up by ncurses.
std::string TerminfoString(const char* name, const char* fallback);

}  // namespace platform
