// A crash signal runs the crash actions still added (the notes a MIDI port
// sounds switched off) before the program ends by the signal. In a forked
// child, since it installs the signal handlers and crashes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "os/crash_note.h"
#include "terminal/terminal_signals.h"

namespace platform {
namespace {

int g_pipe[2] = {-1, -1};

void WriteLetter(void* letter) {
  const ssize_t written = write(g_pipe[1], letter, 1);
  (void)written;
}

TEST(CrashActions, EveryCrashSignalRunsTheActionsStillAddedAndEndsTheProgram) {
  for (const int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    ASSERT_EQ(pipe(g_pipe), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(g_pipe[0]);
      static char a = 'a', b = 'b', c = 'c';
      const int tty = open("/dev/null", O_WRONLY);
      if (!terminal_signals::Install(tty, termios{})) _exit(98);
      AddCrashAction(WriteLetter, &a);
      const int removed = AddCrashAction(WriteLetter, &b);
      AddCrashAction(WriteLetter, &c);
      RemoveCrashAction(removed);
      raise(sig);
      _exit(0);
    }
    close(g_pipe[1]);
    int status = 0;
    waitpid(child, &status, 0);
    std::string letters;
    char letter = 0;
    while (read(g_pipe[0], &letter, 1) == 1) letters += letter;
    close(g_pipe[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    EXPECT_EQ(letters, "ac") << sig;
  }
}

}  // namespace
}  // namespace platform
