// The one line a crash leaves on standard error once the terminal is back:
// prepared in advance, because a crash signal's handler may only copy bytes
// that are already there.
#pragma once

#include <string_view>

namespace platform {

// Makes line (a line end is added; at most 1,000 bytes are kept) the text a
// crash writes. Called from the program, never from a signal handler.
void SetCrashNote(std::string_view line);

// Writes the prepared line to fd with async-signal-safe calls only; nothing
// when none was set.
void WriteCrashNote(int fd);

}  // namespace platform
