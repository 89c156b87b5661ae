// A private X display for window tests and benchmarks: Xvfb on a free
// display number whose frame buffer it keeps in a file (-fbdir), so the
// test reads the screen's pixels straight from there. The screen is
// 720 x 400, the size of the window at scale 1, which then fills it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kordex_test {

class XvfbDisplay {
 public:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 400;

  XvfbDisplay() {
    char dir_template[] = "/tmp/kordex-xvfb-XXXXXX";
    if (mkdtemp(dir_template) == nullptr) return;
    dir_ = dir_template;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x400x24", "-fbdir",
             dir_.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&pfd, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty() && number.back() == '\n')
      display_ = ":" + number.substr(0, number.size() - 1);
  }

  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dir_, ignored);
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Running() const { return !display_.empty(); }
  // Ends the server at once, as a crash would: its clients lose the
  // connection.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  const std::string& Name() const { return display_; }

  // The screen's pixels as 0x00RRGGBB, row-major; empty when unreadable.
  std::vector<uint32_t> Pixels() const {
    std::ifstream file(dir_ + "/Xvfb_screen0", std::ios::binary);
    const std::vector<uint8_t> d{std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>()};
    if (d.size() < 100) return {};
    const auto be32 = [&d](size_t at) {
      return static_cast<uint32_t>(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3];
    };
    // XWD header: sizes, pixel layout, then the colour map and the image.
    const size_t header = be32(0);
    const uint32_t width = be32(16), height = be32(20), byte_order = be32(28),
                   bits_per_pixel = be32(44), bytes_per_line = be32(48), ncolors = be32(76);
    if (width != kWidth || height != kHeight || bits_per_pixel != 32) return {};
    const size_t image = header + ncolors * 12;
    if (d.size() < image + static_cast<size_t>(bytes_per_line) * height) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        const uint8_t* p = &d[image + y * bytes_per_line + x * 4];
        const uint32_t v = byte_order == 0 ? (p[2] << 16 | p[1] << 8 | p[0])
                                           : (static_cast<uint32_t>(p[1]) << 16 | p[2] << 8 | p[3]);
        pixels[static_cast<size_t>(y) * width + x] = v;
      }
    }
    return pixels;
  }

 private:
  std::string dir_;
  std::string display_;
  pid_t pid_ = -1;
};

// A started `kordex` with its standard output captured.
class KordexProcess {
 public:
  KordexProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    char out_template[] = "/tmp/kordex-out-XXXXXX";
    const int out = mkstemp(out_template);
    out_path_ = out_template;
    char err_template[] = "/tmp/kordex-err-XXXXXX";
    const int err = mkstemp(err_template);
    err_path_ = err_template;
    pid_ = fork();
    if (pid_ == 0) {
      // "NAME=value" sets a variable, a bare "NAME" removes it.
      for (const std::string& e : env) {
        if (e.find('=') == std::string::npos) {
          unsetenv(e.c_str());
        } else {
          putenv(const_cast<char*>(e.c_str()));
        }
      }
      const int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, STDIN_FILENO);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out);
    close(err);
  }
  ~KordexProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    unlink(out_path_.c_str());
    unlink(err_path_.c_str());
  }
  KordexProcess(const KordexProcess&) = delete;
  KordexProcess& operator=(const KordexProcess&) = delete;

  pid_t Pid() const { return pid_; }

  // Waits up to `limit` for the end; the exit code, or nothing.
  std::optional<int> Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(5000);
    }
    return std::nullopt;
  }

  // What it wrote to standard output, and to standard error.
  std::string Output() const { return Read(out_path_); }
  std::string Errors() const { return Read(err_path_); }

 private:
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  pid_t pid_ = -1;
  bool exited_ = false;
  std::string out_path_;
  std::string err_path_;
};

}  // namespace kordex_test
