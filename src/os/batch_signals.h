// The signals of a command run without a screen (an export, an import, the
// rendering of a WAV file): SIGTERM, SIGINT and SIGHUP are noted instead of
// ending the process at once, so the command can stop where it stands, remove
// its unfinished temporary file and end with the shell's status for the
// signal; SIGXFSZ is ignored, so a write past the file-size limit fails with
// "File too large" like any other write error.
#pragma once

namespace platform {

// Installs the handlers while it lives and puts the previous ones back.
// One at a time.
class BatchSignals {
 public:
  BatchSignals();
  ~BatchSignals();
  BatchSignals(const BatchSignals&) = delete;
  BatchSignals& operator=(const BatchSignals&) = delete;

  // The first signal that asked to stop, 0 while none has.
  static int Caught();
};

// The exit status a shell reports for a process ended by signal: 128 + it
// (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP).
int ExitStatusForSignal(int signal);

// "SIGTERM", "SIGINT", "SIGHUP", else "a signal".
const char* SignalName(int signal);

}  // namespace platform
