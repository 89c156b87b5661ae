// Helpers for the tests of the real MIDI cards: programs started and stopped
// by their process id, standard error caught in a file, and a playback run on
// the system clock (these tests talk to a real JACK server or audio stream,
// so they cannot run on a virtual clock).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document/model/playback_state.h"
#include "document/model/tab_document.h"
#include "sound/sequencer.h"
#include "support/temp_dir.h"

extern char** environ;

namespace kordex_test {

// True when `program` is an executable file on PATH.
inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string full = dirs.substr(start, end - start) + "/" + program;
    if (access(full.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The file a program name stands for: itself when it holds a slash, else the
// first executable of that name on PATH.
inline std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

// A program started with its output in a file (or nowhere), ended by its id.
class ChildProcess {
 public:
  // The program ends with SIGTERM when the test that started it dies (a
  // crashed test would otherwise leave a JACK server running, holding one of
  // the few places of JACK's server table).
  ChildProcess(const std::vector<std::string>& argv, const std::string& output = "/dev/null",
               const std::string& errors = "/dev/null") {
    const std::string program = FindProgram(argv.at(0));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ != 0) return;
    // In the child only calls that are safe after fork, up to the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    const int out_fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd >= 0) dup2(out_fd, 1);
    if (err_fd >= 0) dup2(err_fd, 2);
    // A program started from a background job would inherit SIGINT ignored.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(program.c_str(), args.data());
    _exit(127);
  }
  ~ChildProcess() { Stop(SIGTERM); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Sends `signal` without waiting (SIGSTOP, SIGCONT, SIGKILL).
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }
  // Waits for the program to end by itself; its wait status.
  int WaitStatus() {
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  // Waits for the program to end by itself.
  void Wait() {
    if (pid_ <= 0) return;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  // Sends `signal` and waits for the end.
  void Stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Runs a program to its end, output dropped; its exit status, or -1.
inline int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `jack_midi_dump -a` with its output in `dir` + "dump.txt" and waits
// until its port "midi-monitor:input" is offered; null when it never is. On a
// JACK server that has only just started it now and then fails to connect
// (and gives up): it is started again then.
inline std::unique_ptr<ChildProcess> StartJackMonitor(const std::string& dir) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto monitor = std::make_unique<ChildProcess>(std::vector<std::string>{"jack_midi_dump", "-a"},
                                                  dir + "dump.txt", dir + "dump-errors.txt");
    if (!monitor->Started()) return nullptr;
    for (int i = 0; i < 100; ++i) {
      ChildProcess list({"jack_lsp"}, dir + "ports.txt");
      list.Wait();
      std::ifstream in(dir + "ports.txt");
      const std::string ports((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      if (ports.find("midi-monitor:input") != std::string::npos) {
        // The port is listed before its client is active, and an inactive
        // client takes no connection: give it a moment to start.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return monitor;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    monitor->Stop(SIGINT);
  }
  return nullptr;
}

// One message as jack_midi_dump -a prints it: "  23296: 90 3c 64 note on ...".
struct Recorded {
  int64_t frame;
  std::string bytes;  // upper-case hex, as the song's list has them
};

inline std::vector<Recorded> ParseDump(const std::string& text) {
  std::vector<Recorded> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    Recorded message{std::stoll(line.substr(0, colon)), {}};
    std::istringstream rest(line.substr(colon + 1));
    for (std::string word; rest >> word && word.size() == 2 &&
                           std::isxdigit(static_cast<unsigned char>(word[0])) &&
                           std::isxdigit(static_cast<unsigned char>(word[1]));) {
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      message.bytes += (message.bytes.empty() ? "" : " ") + word;
    }
    found.push_back(message);
  }
  return found;
}

// A JACK server of the test's own while alive: the dummy driver at 48,000 Hz
// with 64-frame periods, under a server name of its own (JACK_DEFAULT_SERVER,
// so a server already running is left alone), its output in `dir`. One at a
// time across the test programs: two servers starting and quitting side by
// side (ctest runs tests in parallel) now and then keep a client of one from
// reaching its own. Stop jack_midi_dump before the server goes.
class JackServer {
 public:
  // jackd2's programs the JACK tests use.
  static bool Installed() {
    return OnPath("jackd") && OnPath("jack_midi_dump") && OnPath("jack_lsp");
  }

  explicit JackServer(const std::string& dir)
      : name_("JACK_DEFAULT_SERVER", "kordex-test-" + std::to_string(getpid())), dir_(dir) {
    // As in the editor: a write to a server that went away fails instead of
    // ending the program.
    signal(SIGPIPE, SIG_IGN);
    const std::string lock_path =
        (std::filesystem::temp_directory_path() / "kordex-jack-tests.lock").string();
    // Close-on-exec: a server started under the lock must not keep holding it.
    lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock_fd_ >= 0) flock(lock_fd_, LOCK_EX);
    running_ = Start();
  }
  ~JackServer() {
    // A server that did not end cleanly (killed, or stopped too long) keeps
    // its place in JACK's table of servers, which holds eight: one of the
    // same name takes the place back and gives it up as it ends.
    if (!End()) {
      Start();
      End();
    }
    if (lock_fd_ >= 0) close(lock_fd_);  // lets the next server start
  }
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  // True once the server answers.
  bool Running() const { return running_; }
  // Stops (SIGSTOP), resumes (SIGCONT) or kills (SIGKILL) the server.
  void Signal(int signal) const {
    if (jackd_) jackd_->Signal(signal);
  }

 private:
  // Starts the server and waits until it answers.
  bool Start() {
    jackd_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"jackd", "--no-realtime", "-d",
                                                                "dummy", "-r", "48000", "-p", "64"},
                                       dir_ + "jackd.txt", dir_ + "jackd-errors.txt");
    if (!jackd_->Started()) return false;
    // jack_lsp fails while no server answers (jack_wait -c says "not
    // running" but exits 0 either way): ask until the server is up.
    for (int i = 0; i < 500; ++i) {
      if (RunProgram({"jack_lsp"}) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Ends the server; true when it ended cleanly.
  bool End() {
    if (!jackd_ || !jackd_->Started()) return true;
    jackd_->Signal(SIGCONT);  // a stopped server would never see the SIGTERM
    jackd_->Signal(SIGTERM);
    const int status = jackd_->WaitStatus();
    jackd_.reset();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  ScopedEnv name_;
  std::string dir_;
  int lock_fd_ = -1;
  std::unique_ptr<ChildProcess> jackd_;
  bool running_ = false;
};

// Catches what is written to file descriptor 2 while alive.
class StderrCapture {
 public:
  StderrCapture() {
    char name[] = "/tmp/kordex-stderr-XXXXXX";
    fd_ = mkstemp(name);
    path_ = name;
    fflush(stderr);
    saved_ = dup(2);
    dup2(fd_, 2);
  }
  ~StderrCapture() {
    Restore();
    unlink(path_.c_str());
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // What was written so far (stops catching).
  std::string Text() {
    Restore();
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    close(fd_);
    saved_ = -1;
  }
  int fd_ = -1;
  int saved_ = -1;
  std::string path_;
};

// Plays the tracks from the cursor on the sequencer's own clock, sleeping
// until each pass is due, until `stop_after_ns` have passed on that clock
// (then stops, as F8 does) or playback ends by itself. The outcome of the
// last step.
inline sound::StepOutcome PlayInRealTime(sound::Sequencer& seq, TabDocument& doc,
                                         int64_t stop_after_ns) {
  uint16_t last_visible = 78;
  sound::StepOutcome outcome = sound::StepOutcome::kNothingDue;
  if (seq.Start() != sound::StartOutcome::kArmed) return outcome;
  int64_t start = -1;
  while (seq.State().Playing) {
    const sound::StepResult result =
        seq.Step(doc, sound::FollowInView(doc.LeftColumn, last_visible));
    outcome = result.outcome;
    if (start < 0 && seq.SoundReady()) start = seq.ColumnStart();
    if (!result.next_due) break;
    const int64_t now = seq.Clock().Now();
    if (now - start >= stop_after_ns) {
      seq.Stop(doc);
      break;
    }
    const int64_t wake = std::min(*result.next_due, start + stop_after_ns);
    if (wake > now) std::this_thread::sleep_for(std::chrono::nanoseconds(wake - now));
  }
  return outcome;
}

}  // namespace kordex_test
