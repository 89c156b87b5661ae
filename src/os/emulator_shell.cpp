// The wrapper is a /bin/sh one-liner: say how to come back, run the shell,
// then write "$?" to the pipe. Kordex keeps a writer of its own on the pipe open, so the pipe never
// reads as closed before the report arrives.
#include "os/emulator_shell.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t colon = dirs.find(':', start);
    const std::string dir = dirs.substr(start, colon == std::string::npos ? colon : colon - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

constexpr char kWrapper[] =
    "echo 'Type exit to return to Kordex.'; \"$1\"; printf '%s\\n' \"$?\" > \"$2\"";

}  // namespace

std::string ChooseTerminalEmulator(bool x_terminal_emulator_found, const char* terminal_env) {
  if (x_terminal_emulator_found) return "x-terminal-emulator";
  if (terminal_env != nullptr && terminal_env[0] != '\0') return terminal_env;
  return "xterm";
}

std::vector<std::string> EmulatorShellCommand(const std::string& emulator, const std::string& shell,
                                              const std::string& report_fifo) {
  return {emulator, "-e", "/bin/sh", "-c", kWrapper, "kordex-shell", shell, report_fifo};
}

ShellResult RunShellInTerminalEmulator(const std::function<void()>& keep_alive) {
  ShellResult result;
  char dir_template[] = "/tmp/kordex-shell-XXXXXX";
  if (mkdtemp(dir_template) == nullptr) {
    result.error = std::strerror(errno);
    return result;
  }
  const std::string dir = dir_template;
  const std::string fifo = dir + "/done";
  const auto clean_up = [&] {
    unlink(fifo.c_str());
    rmdir(dir.c_str());
  };
  if (mkfifo(fifo.c_str(), 0600) != 0) {
    result.error = std::strerror(errno);
    clean_up();
    return result;
  }
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int own_writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0 || own_writer < 0) {
    result.error = std::strerror(errno);
    if (reader >= 0) close(reader);
    if (own_writer >= 0) close(own_writer);
    clean_up();
    return result;
  }

  const char* shell_env = std::getenv("SHELL");
  const std::string shell = shell_env != nullptr && shell_env[0] != '\0' ? shell_env : "/bin/sh";
  const std::vector<std::string> command = EmulatorShellCommand(
      ChooseTerminalEmulator(OnPath("x-terminal-emulator"), std::getenv("TERMINAL")), shell, fifo);

  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) {
    result.error = std::strerror(errno);
    close(reader);
    close(own_writer);
    clean_up();
    return result;
  }

  std::string report;
  bool child_running = true;
  while (report.find('\n') == std::string::npos) {
    pollfd pfd{reader, POLLIN, 0};
    const int ready = poll(&pfd, 1, 100);
    if (ready > 0) {
      char buffer[64];
      const ssize_t got = read(reader, buffer, sizeof buffer);
      if (got > 0) report.append(buffer, static_cast<size_t>(got));
    }
    if (child_running) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        child_running = false;
        // The terminal program itself failed: it could not be started, or it
        // gave up before the shell could report.
        if (report.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
          result.error = command[0] + " could not be started";
          break;
        }
      }
    }
    if (keep_alive) keep_alive();
  }
  if (child_running && !result.error.empty()) kill(child, SIGTERM);
  // A terminal program that runs the shell itself ends right after it.
  for (int tries = 0; child_running && tries < 100; ++tries) {
    if (waitpid(child, nullptr, WNOHANG) == child) child_running = false;
    if (child_running) usleep(10000);
  }
  close(reader);
  close(own_writer);
  clean_up();
  if (!result.error.empty()) return result;
  result.started = true;
  result.exit_status = std::atoi(report.c_str());
  return result;
}

}  // namespace platform
