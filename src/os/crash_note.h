// The one line a crash leaves on standard error once the terminal is back,
// and what else a crash still does (the notes a MIDI port sounds switched
// off): prepared in advance, because a crash signal's handler may only use
// what is already there.
#pragma once

#include <string_view>

namespace platform {

// Makes line (a line end is added; at most 1,000 bytes are kept) the text a
// crash writes. Called from the program, never from a signal handler.
void SetCrashNote(std::string_view line);

// Writes the prepared line to fd with async-signal-safe calls only; nothing
// when none was set.
void WriteCrashNote(int fd);

// Work for a crash signal's handler: async-signal-safe calls only, nothing
// allocated, and over within a moment.
using CrashAction = void (*)(void* data);
// Adds action(data) to what a crash runs; the slot to remove it by, or -1
// when all eight are taken.
int AddCrashAction(CrashAction action, void* data);
void RemoveCrashAction(int slot);
// Runs the actions added and not removed, in slot order (the crash handler).
void RunCrashActions();

}  // namespace platform
