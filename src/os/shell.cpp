// fork and exec of the shell, with the keyboard signals kept away from the
// editor while the child runs and the terminal handed back to it afterwards.
#include "os/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "os/child_wait.h"

namespace platform {
namespace {

// Written on the terminal before the shell's prompt, which may say nothing
// of the editor underneath.
constexpr std::string_view kShellNotice = "Type exit to return to Kordex.\n";

void WriteNotice(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

// Ignores the terminal's job-control and keyboard signals in the parent for
// as long as it lives.
class ParentSignalsIgnored {
 public:
  ParentSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &ignore, &saved_[i]);
  }
  ~ParentSignalsIgnored() {
    for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  ParentSignalsIgnored(const ParentSignalsIgnored&) = delete;
  ParentSignalsIgnored& operator=(const ParentSignalsIgnored&) = delete;

 private:
  static constexpr size_t kCount = 4;
  static constexpr int kSignals[kCount] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU};
  struct sigaction saved_[kCount] {};
};

// A shell with job control may leave the terminal to its own process group.
void TakeTerminalBack() {
  if (!isatty(STDIN_FILENO)) return;
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
}

}  // namespace

ShellResult RunProgram(const std::string& program) {
  ShellResult result;
  int status_pipe[2];
  if (pipe2(status_pipe, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  ParentSignalsIgnored ignored;
  const pid_t child = fork();
  if (child < 0) {
    result.error = std::strerror(errno);
    close(status_pipe[0]);
    close(status_pipe[1]);
    return result;
  }
  if (child == 0) {
    for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU}) signal(sig, SIG_DFL);
    close(status_pipe[0]);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execvp(program.c_str(), argv);
    const int error = errno;
    (void)!write(status_pipe[1], &error, sizeof error);
    _exit(127);
  }
  close(status_pipe[1]);
  int exec_error = 0;
  ssize_t got;
  do {
    got = read(status_pipe[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  close(status_pipe[0]);
  const int status = WaitForChild(child);
  TakeTerminalBack();
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    result.error = std::strerror(exec_error);
    return result;
  }
  result.started = true;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.exit_status = 128 + WTERMSIG(status);
  return result;
}

ShellResult RunShell() {
  WriteNotice(kShellNotice);
  const char* shell = std::getenv("SHELL");
  return RunProgram(shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh");
}

}  // namespace platform
