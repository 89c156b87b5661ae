// The built editor in a pseudo-terminal, read back through a terminal
// emulator (libvterm): the tests start it with an environment and a command
// line, type into it, resize the terminal and read the screen.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace kordex_e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The terminal's size unless a test gives another.
constexpr int kRows = 25;
constexpr int kColumns = 80;
// Generous limits: they only bound a wait for something that comes at once
// when all is well, and are never a measure of speed.
constexpr auto kPatience = 20s;

inline void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Kordex running in a pseudo-terminal whose output feeds a libvterm screen;
// the emulator's answers (cursor position reports) go back to the program.
class KordexTerminal {
 public:
  // env: more variables for the program, set after the usual ones; in their
  // values "@HOME" stands for the temporary home directory.
  // args: the command line after the program name, "@HOME" expanded too.
  // home: a home directory to use instead of a fresh one (a second run after
  // the first).
  // columns x rows: the terminal's size.
  explicit KordexTerminal(const std::string& term,
                          const std::vector<std::pair<std::string, std::string>>& env = {},
                          const std::function<void(const std::string&)>& prepare = nullptr,
                          const std::vector<std::string>& args = {}, const std::string& home = {},
                          int columns = kColumns, int rows = kRows)
      : home_(home.empty() ? home_dir_.path() : home), columns_(columns), rows_(rows) {
    if (prepare) prepare(home_);
    vt_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &KordexTerminal::Answer, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", term.c_str(), 1);
      setenv("HOME", home_.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home_ + "config").c_str(), 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("ESCDELAY");
      unsetenv("KORDEX_FRETS");
      unsetenv("KORDEX_SCREEN");
      unsetenv("SSH_CONNECTION");
      const auto expand = [this](std::string text) {
        for (size_t at; (at = text.find("@HOME")) != std::string::npos;) {
          text.replace(at, 5, home_);
        }
        return text;
      };
      for (const auto& [name, value] : env) setenv(name.c_str(), expand(value).c_str(), 1);
      std::vector<std::string> words = {KORDEX_BINARY};
      for (const std::string& arg : args) words.push_back(expand(arg));
      std::vector<char*> argv;
      for (std::string& word : words) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(KORDEX_BINARY, argv.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~KordexTerminal() {
    if (pid_ > 0 && !exit_code_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    vterm_free(vt_);
  }
  KordexTerminal(const KordexTerminal&) = delete;
  KordexTerminal& operator=(const KordexTerminal&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  const std::string& Home() const { return home_; }
  // The libraries the running editor has mapped.
  std::string Maps() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/maps");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  void Send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        return;
      }
    }
  }

  // Pumps output into the emulator until pred holds or patience runs out.
  bool WaitFor(const std::function<bool()>& pred) {
    const auto until = Clock::now() + kPatience;
    while (Clock::now() < until) {
      if (pred()) return true;
      if (!Pump(50ms)) return pred();
    }
    return pred();
  }

  // The program's exit code once it has ended.
  std::optional<int> WaitExit() {
    const auto until = Clock::now() + kPatience;
    while (!exit_code_ && Clock::now() < until) {
      Pump(50ms);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        while (Pump(10ms)) {
        }
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
    }
    return exit_code_;
  }

  // The terminal and its emulator take a new size (the program gets SIGWINCH).
  void Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vt_, rows_, columns_);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  std::string Row(int y) const {
    std::string text;
    for (int x = 0; x < columns_; ++x) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
      AppendUtf8(cell.chars[0] == 0 ? ' ' : cell.chars[0], text);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  // The lowest row that holds anything.
  std::string LastLine() const {
    for (int y = rows_ - 1; y >= 0; --y) {
      if (!Row(y).empty()) return Row(y);
    }
    return {};
  }

  bool ScreenShows(const std::string& text) const {
    for (int y = 0; y < rows_; ++y) {
      if (Row(y).find(text) != std::string::npos) return true;
    }
    return false;
  }

  const std::string& Output() const { return output_; }

  VTermScreenCell Cell(int y, int x) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
    return cell;
  }

 private:
  static void Answer(const char* bytes, size_t len, void* self) {
    static_cast<KordexTerminal*>(self)->Send(std::string(bytes, len));
  }

  // Reads what the program wrote within wait; false once the terminal closed.
  bool Pump(std::chrono::milliseconds wait) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
    char buffer[8192];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EINTR);
    output_.append(buffer, static_cast<size_t>(n));
    vterm_input_write(vt_, buffer, static_cast<size_t>(n));
    return true;
  }

  kordex_test::TempDir home_dir_;
  const std::string home_;
  int columns_;
  int rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  std::string output_;
};

}  // namespace kordex_e2e
