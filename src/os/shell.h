// Running the user's shell in the terminal for the DOS-shell command: the
// caller suspends the screen first and resumes it afterwards.
#pragma once

#include <string>

namespace platform {

struct ShellResult {
  bool started = false;  // false: the shell could not be started
  int exit_status = 0;   // its exit code, or 128 + the signal that ended it
  std::string error;     // why it could not be started
};

// Writes "Type exit to return to Kordex." on standard output, then runs
// $SHELL (else /bin/sh) with no arguments and waits for it to end.
// While it runs, Ctrl+C and Ctrl+Z in the terminal reach the shell only.
ShellResult RunShell();

// Runs program (looked up on PATH) with no arguments in the same way.
ShellResult RunProgram(const std::string& program);

}  // namespace platform
