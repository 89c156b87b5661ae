// From launch to the first full screen: the built editor started in a
// pseudo-terminal of 80 x 25 with an existing configuration, timed until the
// status line's last words have been written. Once with a terminal that
// answers the cursor-position question (its answer then remembered), once
// with one that never answers, and `vim -u NONE -N` started the same way for
// comparison when vim is installed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// A home directory of its own, removed at the end.
using Home = kordex_test::TempDir;

struct Launch {
  const char* program;
  std::vector<const char*> args;
  std::string marker;   // the last text of the first full screen
  bool answer = false;  // the terminal answers ESC [ 6 n
  std::string quit;     // typed to end the program after the screen came
};

// Starts the program, waits for the marker and ends it; the seconds from
// fork to the marker, or a negative value when it never came.
double LaunchOnce(const Launch& launch, const Home& home) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "config").c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    std::vector<char*> argv{const_cast<char*>(launch.program)};
    for (const char* arg : launch.args) argv.push_back(const_cast<char*>(arg));
    argv.push_back(nullptr);
    execv(launch.program, argv.data());
    _exit(127);
  }
  std::string output;
  bool answered = false;
  double seconds = -1;
  const Clock::time_point give_up = start + std::chrono::seconds(5);
  while (Clock::now() < give_up) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[8192];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<size_t>(got));
    if (launch.answer && !answered && output.find("\x1b[6n") != std::string::npos) {
      answered = true;
      const char reply[] = "\x1b[1;3R";
      if (write(master, reply, sizeof reply - 1) < 0) break;
    }
    if (output.find(launch.marker) != std::string::npos) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
  }
  if (!launch.quit.empty() && write(master, launch.quit.data(), launch.quit.size()) < 0) {
    seconds = -1;
  }
  usleep(20000);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return seconds;
}

void RunLaunches(benchmark::State& state, const Launch& launch) {
  Home home;
  // The first start writes the configuration (and remembers the terminal's
  // answer); it is not counted.
  if (LaunchOnce(launch, home) < 0) {
    state.SkipWithError("the first screen never came");
    return;
  }
  for (auto _ : state) {
    const double seconds = LaunchOnce(launch, home);
    if (seconds < 0) {
      state.SkipWithError("the first screen never came");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

const std::string kKordexMarker = "F8 Stop";

void BM_KordexTerminalThatAnswers(benchmark::State& state) {
  RunLaunches(state, {KORDEX_BINARY, {}, kKordexMarker, true, "\x1bx"});
}
BENCHMARK(BM_KordexTerminalThatAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KordexTerminalThatNeverAnswers(benchmark::State& state) {
  RunLaunches(state, {KORDEX_BINARY, {}, kKordexMarker, false, "\x1bx"});
}
BENCHMARK(BM_KordexTerminalThatNeverAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VimTerminalThatAnswers(benchmark::State& state) {
  if (access("/usr/bin/vim", X_OK) != 0) {
    state.SkipWithError("vim is not installed");
    return;
  }
  RunLaunches(state, {"/usr/bin/vim", {"-u", "NONE", "-N"}, "for version info", true, ":q!\r"});
}
BENCHMARK(BM_VimTerminalThatAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VimTerminalThatNeverAnswers(benchmark::State& state) {
  if (access("/usr/bin/vim", X_OK) != 0) {
    state.SkipWithError("vim is not installed");
    return;
  }
  RunLaunches(state, {"/usr/bin/vim", {"-u", "NONE", "-N"}, "for version info", false, ":q!\r"});
}
BENCHMARK(BM_VimTerminalThatNeverAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
