// Waiting for a child program while a request to end arrives: the urgent
// hook runs at once, the child gets the signal, and the request stays for the
// event loop. Each test runs in a forked process, since it installs signal
// handlers.
#include "os/child_wait.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "os/printer.h"
#include "os/shell.h"
#include "support/temp_dir.h"
#include "terminal/terminal_signals.h"

namespace platform {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

// A program that asks its parent to end and then hangs until a SIGTERM,
// which it notes in path + ".signalled". It reads nothing from its input.
std::string HangingProgram(const TempDir& temp, const std::string& name) {
  const std::string path = temp.path() + name;
  temp.Write(name, "#!/bin/sh\ntrap 'echo TERM > " + path +
                       ".signalled; kill $!; exit 1' TERM\nsleep 30 </dev/null >/dev/null 2>&1 "
                       "&\nkill -TERM $PPID\nwait\n");
  chmod(path.c_str(), 0755);
  return path;
}

// Runs body in a child with the signal handlers installed; its exit code.
template <typename Body>
int WithSignalsInstalled(Body body) {
  const pid_t child = fork();
  if (child == 0) {
    const int tty = open("/dev/null", O_WRONLY);
    if (!terminal_signals::Install(tty, termios{})) _exit(98);
    const int code = body();
    terminal_signals::Uninstall();
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Whether a terminate notice waits on the signal pipe.
bool TerminatePending() {
  char bytes[16];
  const ssize_t got = read(terminal_signals::WakeFd(), bytes, sizeof bytes);
  for (ssize_t i = 0; i < got; ++i) {
    if (bytes[i] == terminal_signals::kTerminateByte) return true;
  }
  return false;
}

TEST(WaitForChild, ATerminateRequestRunsTheHookAndSignalsTheShell) {
  TempDir temp;
  const std::string shell = HangingProgram(temp, "shell");
  const int code = WithSignalsInstalled([&] {
    ScopedEnv env("SHELL", shell);
    bool kept = false;
    SetUrgentTerminateHook([&] { kept = true; });
    const ShellResult result = RunShell();
    if (!kept) return 1;
    if (!result.started || result.exit_status != 1) return 2;  // its trap ran
    return TerminatePending() ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(temp.Read("shell.signalled"), "TERM\n");
}

TEST(WaitForChild, APrinterThatStopsReadingCannotHoldTheEditor) {
  TempDir temp;
  HangingProgram(temp, "lpr");
  const int code = WithSignalsInstalled([&] {
    ScopedEnv env("PATH", temp.path() + ":/usr/bin:/bin");
    bool kept = false;
    SetUrgentTerminateHook([&] { kept = true; });
    std::optional<PrinterPipe> printer = PrinterPipe::Start();
    if (!printer) return 1;
    // Far more than a pipe holds: the write has to wait for the reader.
    const bool written = printer->Write(std::string(1 << 20, 'x'));
    const bool closed = printer->Close();
    if (!kept) return 2;
    if (written || closed) return 3;
    return TerminatePending() ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(temp.Read("lpr.signalled"), "TERM\n");
}

TEST(WaitForChild, CtrlCAndCtrlBackslashTypedIntoTheShellDoNotEndTheEditor) {
  TempDir temp;
  temp.Write("shell", "#!/bin/sh\nkill -INT $PPID\nkill -QUIT $PPID\nexit 0\n");
  chmod((temp.path() + "shell").c_str(), 0755);
  const int code = WithSignalsInstalled([&] {
    ScopedEnv env("SHELL", temp.path() + "shell");
    bool kept = false;
    SetUrgentTerminateHook([&] { kept = true; });
    const ShellResult result = RunShell();
    if (kept || !result.started || result.exit_status != 0) return 1;
    return TerminatePending() ? 2 : 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace platform
