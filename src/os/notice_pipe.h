// The self-pipe through which signal handlers tell the waiting program that
// the terminal changed size or that the system asks it to end. Signal
// handlers write one byte; whoever waits (the terminal's input loop, a wait
// for the shell or for lpr) polls the read end.
#pragma once

namespace platform::notice_pipe {

// Bytes that arrive on ReadFd().
constexpr char kResizeByte = 'W';
constexpr char kTerminateByte = 'T';

// Creates the pipe (both ends non-blocking, close-on-exec); false when it
// cannot be made. Close puts it away again.
bool Open();
void Close();

// The read end, or -1 while the pipe is closed.
int ReadFd();

// Writes one notice byte; async-signal-safe, does nothing while closed.
void Notify(char byte);

// Notes which signal asked the program to end; async-signal-safe.
void RecordTerminateSignal(int sig);
// The signal of the latest request to end (SIGTERM before any).
int LastTerminateSignal();

}  // namespace platform::notice_pipe
