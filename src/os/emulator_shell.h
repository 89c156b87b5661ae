// Running the user's shell from a desktop window: in a terminal emulator of
// its own, waiting for the shell itself to end. Some terminal programs hand
// the new window to an instance already running and return at once, so the
// shell runs under a small wrapper that reports its end through a named pipe.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "os/shell.h"

namespace platform {

// The terminal program to use: x-terminal-emulator when it is on the PATH,
// else $TERMINAL when set, else xterm.
std::string ChooseTerminalEmulator(bool x_terminal_emulator_found, const char* terminal_env);

// The command line that runs `shell` in `emulator` and, when the shell ends,
// writes its exit status and a newline to the named pipe `report_fifo`.
std::vector<std::string> EmulatorShellCommand(const std::string& emulator, const std::string& shell,
                                              const std::string& report_fifo);

// Runs $SHELL (else /bin/sh) in the chosen terminal emulator and waits until
// the shell reports its end. `keep_alive` is called about ten times a second
// while waiting (the window keeps answering its desktop). Fails as a value
// when the terminal program cannot be started.
ShellResult RunShellInTerminalEmulator(const std::function<void()>& keep_alive);

}  // namespace platform
