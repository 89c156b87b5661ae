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

// The pipe the shell's exit status comes back through, in a private
// directory: Kordex's reader and its own writer. Closing removes both.
class ReportPipe {
 public:
  ReportPipe() = default;
  ReportPipe(const ReportPipe&) = delete;
  ReportPipe& operator=(const ReportPipe&) = delete;
  ~ReportPipe() {
    if (reader_ >= 0) close(reader_);
    if (writer_ >= 0) close(writer_);
    if (!dir_.empty()) {
      unlink(path_.c_str());
      rmdir(dir_.c_str());
    }
  }

  // Nothing when the pipe is ready, else the reason.
  std::string Open() {
    char dir_template[] = "/tmp/kordex-shell-XXXXXX";
    if (mkdtemp(dir_template) == nullptr) return std::strerror(errno);
    dir_ = dir_template;
    path_ = dir_ + "/done";
    if (mkfifo(path_.c_str(), 0600) != 0) return std::strerror(errno);
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) return std::strerror(errno);
    writer_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer_ < 0) return std::strerror(errno);
    return "";
  }

  const std::string& path() const { return path_; }

  // Appends what has arrived within 100 ms to report.
  void ReadInto(std::string& report) const {
    pollfd pfd{reader_, POLLIN, 0};
    if (poll(&pfd, 1, 100) <= 0) return;
    char buffer[64];
    const ssize_t got = read(reader_, buffer, sizeof buffer);
    if (got > 0) report.append(buffer, static_cast<size_t>(got));
  }

 private:
  std::string dir_;
  std::string path_;
  int reader_ = -1;
  int writer_ = -1;
};

// The terminal program's command line, running the user's shell (or sh).
std::vector<std::string> CommandFor(const std::string& report_fifo) {
  const char* shell_env = std::getenv("SHELL");
  const std::string shell = shell_env != nullptr && shell_env[0] != '\0' ? shell_env : "/bin/sh";
  return EmulatorShellCommand(
      ChooseTerminalEmulator(OnPath("x-terminal-emulator"), std::getenv("TERMINAL")), shell,
      report_fifo);
}

// Starts command with its standard streams on /dev/null; -1 when fork fails.
pid_t Start(const std::vector<std::string>& command) {
  const pid_t child = fork();
  if (child != 0) return child;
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

// The terminal program running the shell, watched until the shell reports.
class EmulatorChild {
 public:
  EmulatorChild(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}

  // Reads the report line, calling keep_alive between looks. Fails when the
  // terminal program itself failed: it could not be started, or it gave up
  // before the shell could report.
  std::string WaitForReport(const ReportPipe& pipe, const std::function<void()>& keep_alive,
                            std::string& error) {
    std::string report;
    while (report.find('\n') == std::string::npos) {
      pipe.ReadInto(report);
      if (running_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          running_ = false;
          if (report.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            error = name_ + " could not be started";
            break;
          }
        }
      }
      if (keep_alive) keep_alive();
    }
    return report;
  }

  // A terminal program that runs the shell itself ends right after it; one
  // that failed is told to end. Either is waited for up to a second.
  void End(bool failed) {
    if (running_ && failed) kill(pid_, SIGTERM);
    for (int tries = 0; running_ && tries < 100; ++tries) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) running_ = false;
      if (running_) usleep(10000);
    }
  }

 private:
  pid_t pid_;
  std::string name_;
  bool running_ = true;
};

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
  ReportPipe pipe;
  result.error = pipe.Open();
  if (!result.error.empty()) return result;
  const std::vector<std::string> command = CommandFor(pipe.path());
  const pid_t pid = Start(command);
  if (pid < 0) {
    result.error = std::strerror(errno);
    return result;
  }
  EmulatorChild child(pid, command[0]);
  const std::string report = child.WaitForReport(pipe, keep_alive, result.error);
  child.End(!result.error.empty());
  if (!result.error.empty()) return result;
  result.started = true;
  result.exit_status = std::atoi(report.c_str());
  return result;
}

}  // namespace platform
