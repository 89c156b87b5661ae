// Signal handlers may only do async-signal-safe things, so they write one
// byte to a pipe (resize, terminate) or, for a crash, write a prepared reset
// string to the terminal, run the prepared crash actions (the notes still
// sounding switched off) and re-raise. All state they touch is set up front.
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include "os/crash_note.h"
#include "os/notice_pipe.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::terminal_signals {
namespace {

// Slot i of g_saved_notice holds the old action of signal i here; the other two tables pair up the
// same way.
constexpr std::array<int, 11> kNoticeSignals = {SIGWINCH, SIGTERM,   SIGHUP,  SIGINT,
                                                SIGQUIT,  SIGUSR1,   SIGUSR2, SIGALRM,
                                                SIGXCPU,  SIGVTALRM, SIGPROF};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::array<int, 2> kIgnoredSignals = {SIGPIPE, SIGXFSZ};

int g_tty_fd = -1;
char g_restore[512];
size_t g_restore_length = 0;
termios g_original{};
volatile sig_atomic_t g_armed = 0;
bool g_exit_hook_registered = false;
struct sigaction g_saved_notice[kNoticeSignals.size()];
struct sigaction g_saved_crash[kCrashSignals.size()];
struct sigaction g_saved_ignored[kIgnoredSignals.size()];

void NoticeHandler(int sig) {
  // The handler can interrupt code about to read errno, so the pipe write must not leave its own
  // value there.
  const int saved_errno = errno;
  const char byte = sig == SIGWINCH ? kResizeByte : kTerminateByte;
  // Recorded before the byte goes out, so that a reader woken by it finds the signal already
  // noted.
  if (sig != SIGWINCH) notice_pipe::RecordTerminateSignal(sig);
  notice_pipe::Notify(byte);
  errno = saved_errno;
}

void CrashHandler(int sig) {
  // The terminal is restored first, so that the note lands on the normal screen.
  RestoreNow();
  WriteCrashNote(STDERR_FILENO);
  RunCrashActions();
  // With the default action back, raise ends the process by the same signal, and its parent sees
  // the true cause.
  signal(sig, SIG_DFL);
  raise(sig);
}

void RestoreAtExit() {
  RestoreNow();
}

}  // namespace

bool Install(int tty_fd, const termios& original) {
  if (!notice_pipe::Open()) return false;
  g_tty_fd = tty_fd;
  g_restore_length = 0;
  g_original = original;

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = NoticeHandler;
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kNoticeSignals.size(); ++i) {
    sigaction(kNoticeSignals[i], &action, &g_saved_notice[i]);
  }
  action.sa_handler = CrashHandler;
  // A second fault of the same kind inside the handler gets the default action instead of
  // re-entering it; SA_NODEFER leaves the signal unblocked, so raise acts at once.
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &action, &g_saved_crash[i]);
  }
  action.sa_handler = SIG_IGN;
  action.sa_flags = 0;
  for (size_t i = 0; i < kIgnoredSignals.size(); ++i) {
    sigaction(kIgnoredSignals[i], &action, &g_saved_ignored[i]);
  }
  // An atexit hook cannot be taken back, so it is registered once however often Install runs;
  // after Uninstall it finds g_armed at 0 and does nothing.
  if (!g_exit_hook_registered) {
    std::atexit(RestoreAtExit);
    g_exit_hook_registered = true;
  }
  return true;
}

void Uninstall() {
  g_armed = 0;
  for (size_t i = 0; i < kNoticeSignals.size(); ++i) {
    sigaction(kNoticeSignals[i], &g_saved_notice[i], nullptr);
  }
  for (size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &g_saved_crash[i], nullptr);
  }
  for (size_t i = 0; i < kIgnoredSignals.size(); ++i) {
    sigaction(kIgnoredSignals[i], &g_saved_ignored[i], nullptr);
  }
  // Closed only after the old handlers are back, so NoticeHandler no longer runs for a new signal
  // once the pipe is gone.
  notice_pipe::Close();
}

void SetRestoreSequence(const std::string& restore_sequence) {
  // A crash during the copy must not send a half-written sequence. Restoring stays off until
  // SetRestoreArmed(true), and bytes past the buffer are cut: 600 become 512.
  g_armed = 0;
  g_restore_length = std::min(restore_sequence.size(), sizeof g_restore);
  std::memcpy(g_restore, restore_sequence.data(), g_restore_length);
}

void SetRestoreArmed(bool armed) {
  g_armed = armed ? 1 : 0;
}

void RestoreNow() {
  if (!g_armed) return;
  // Cleared before the writing starts, so a crash or exit() during the restore does not begin it
  // again.
  g_armed = 0;
  size_t done = 0;
  while (done < g_restore_length) {
    const ssize_t written = write(g_tty_fd, g_restore + done, g_restore_length - done);
    // A short write goes on from where it stopped: 40 of 100 bytes sent leaves 60 from offset 40.
    // Giving up still leads to tcsetattr below.
    if (written <= 0 && errno != EINTR) break;
    if (written > 0) done += static_cast<size_t>(written);
  }
  tcsetattr(g_tty_fd, TCSANOW, &g_original);
}

}  // namespace platform::terminal_signals
