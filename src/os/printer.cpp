// posix_spawnp reports a program it could not execute as an error number, so
// a missing lpr is known before the first byte is written.
#include "os/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "os/child_wait.h"

extern char** environ;

namespace platform {

std::optional<PrinterPipe> PrinterPipe::Start(const std::string& program) {
  int error = 0;
  return StartProgram(program, &error);
}

SpoolerStart PrinterPipe::StartSpooler() {
  SpoolerStart started;
  int error = 0;
  started.pipe = StartProgram("lpr", &error);
  if (started.pipe) return started;
  if (error != ENOENT) {
    started.reason = "lpr cannot start";
    if (error != 0) started.reason += std::string(": ") + std::strerror(error);
    return started;
  }
  started.pipe = StartProgram("lp", &error);
  if (!started.pipe) started.reason = "lpr not found: install cups-bsd";
  return started;
}

std::optional<PrinterPipe> PrinterPipe::StartProgram(const std::string& program, int* error_out) {
  *error_out = 0;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  // Its messages would land on the editor's screen; its exit status speaks.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (error != 0) {
    close(fds[1]);
    *error_out = error;
    return std::nullopt;
  }
  // Writes never block: a full pipe is waited on together with the signal
  // pipe, so a spooler that stops reading cannot keep the editor from ending.
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  return PrinterPipe(fds[1], pid);
}

PrinterPipe::PrinterPipe(PrinterPipe&& other) noexcept
    : write_fd_(std::exchange(other.write_fd_, -1)),
      pid_(std::exchange(other.pid_, -1)),
      write_failed_(other.write_failed_) {}

PrinterPipe& PrinterPipe::operator=(PrinterPipe&& other) noexcept {
  if (this != &other) {
    Close();
    write_fd_ = std::exchange(other.write_fd_, -1);
    pid_ = std::exchange(other.pid_, -1);
    write_failed_ = other.write_failed_;
  }
  return *this;
}

PrinterPipe::~PrinterPipe() {
  Close();
}

bool PrinterPipe::Write(std::string_view bytes) {
  if (write_fd_ < 0 || write_failed_) return false;
  // A program that stopped reading must give an error, not end the editor.
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved);
  while (!bytes.empty()) {
    const ssize_t written = write(write_fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN && WaitUntilWritable(write_fd_, pid_)) continue;
    if (written <= 0) {
      write_failed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  sigaction(SIGPIPE, &saved, nullptr);
  return !write_failed_;
}

bool PrinterPipe::Close() {
  if (pid_ < 0) return false;
  if (write_fd_ >= 0) close(write_fd_);
  write_fd_ = -1;
  const int status = WaitForChild(pid_);
  pid_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !write_failed_;
}

}  // namespace platform
