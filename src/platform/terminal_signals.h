// The signal side of the terminal back end: a self-pipe that turns SIGWINCH,
// SIGTERM and SIGHUP into bytes the input loop can poll, and a last-ditch
// terminal restore for crash signals and exit().
#pragma once

#include <termios.h>

#include <string>

namespace platform::terminal_signals {

// Bytes that arrive on WakeFd().
constexpr char kResizeByte = 'W';
constexpr char kTerminateByte = 'T';

// Creates the self-pipe and installs the handlers; original holds the
// terminal settings (of tty_fd) to put back. False when the pipe cannot be made.
bool Install(int tty_fd, const termios& original);

// What to write to the terminal to leave full-screen mode (at most 512 bytes).
void SetRestoreSequence(const std::string& restore_sequence);

// Puts the previous handlers back and closes the pipe.
void Uninstall();

// The read end of the self-pipe (non-blocking), or -1 before Install.
int WakeFd();

// Whether a crash or exit() should restore the terminal now (false while a
// shell has the terminal, or after the back end restored it itself).
void SetRestoreArmed(bool armed);

// Writes the restore sequence and puts the terminal settings back, using only
// async-signal-safe calls; does nothing when not armed.
void RestoreNow();

}  // namespace platform::terminal_signals
