// The signal side of the terminal back end: a self-pipe that turns SIGWINCH
// and the signals that ask the program to end into bytes the input loop can
// poll, and a last-ditch terminal restore for crash signals and exit(). A
// crash signal then writes the prepared crash note (crash_note.h) on stderr.
//
// Asking to end (each is handled like SIGTERM: recovery copy, terminal
// restored, banner): SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF. The terminal is raw, so these come
// only from kill; while the DOS shell runs, the shell module ignores SIGINT
// and SIGQUIT, which the user then types into the shell. SIGPIPE and SIGXFSZ
// are ignored: a write to a closed pipe or past the file-size limit then
// fails (EPIPE, EFBIG) and is reported like any other write error.
#pragma once

#include <termios.h>

#include <string>

#include "os/notice_pipe.h"

namespace platform::terminal_signals {

// Bytes that arrive on WakeFd().
using notice_pipe::kResizeByte;
using notice_pipe::kTerminateByte;

// Creates the self-pipe and installs the handlers; original holds the
// terminal settings (of tty_fd) to put back. False when the pipe cannot be made.
bool Install(int tty_fd, const termios& original);

// What to write to the terminal to leave full-screen mode (at most 512 bytes).
void SetRestoreSequence(const std::string& restore_sequence);

// Puts the previous handlers back and closes the pipe.
void Uninstall();

// The read end of the self-pipe (non-blocking), or -1 before Install.
inline int WakeFd() {
  return notice_pipe::ReadFd();
}

// The signal of the latest request to end (SIGTERM before any).
inline int LastTerminateSignal() {
  return notice_pipe::LastTerminateSignal();
}

// Puts a notice byte into the self-pipe, for a waiter that read notices
// meant for the event loop.
inline void Notify(char byte) {
  notice_pipe::Notify(byte);
}

// Whether a crash or exit() should restore the terminal now (false while a
// shell has the terminal, or after the back end restored it itself).
void SetRestoreArmed(bool armed);

// Writes the restore sequence and puts the terminal settings back, using only
// async-signal-safe calls; does nothing when not armed.
void RestoreNow();

}  // namespace platform::terminal_signals
