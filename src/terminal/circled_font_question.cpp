// posix_spawnp starts fc-list with its output into a non-blocking pipe; any
// line it writes names a font file holding all eleven characters.
#include "terminal/circled_font_question.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "os/child_wait.h"

// Turns the child's output and exit status into one lasting answer that the caller polls for. Ask
// hands over the child and the pipe's read end, and each Answer call drains the pipe until it is
// empty or ended. Every final result passes through Finish, which the destructor also uses to
// release what is still held.
extern char** environ;

namespace platform {
namespace {

constexpr const char* kQuery = ":charset=2469-2473";
constexpr const char* kFormat = "file";

}  // namespace

std::unique_ptr<CircledFontQuestion> CircledFontQuestion::Ask(Clock::time_point give_up_at,
                                                              const std::string& program) {
  // Made first so that both failure exits can return it; with -1 for child and pipe, Finish has
  // nothing to release.
  std::unique_ptr<CircledFontQuestion> unknown(new CircledFontQuestion(-1, -1, give_up_at));
  unknown->answer_ = FontAnswer::kUnknown;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return unknown;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  // Its complaints would land on the editor's screen.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(kQuery),
                        const_cast<char*>(kFormat), nullptr};
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or read would never return 0 and the answer would
  // stay pending until the deadline.
  close(fds[1]);
  if (error != 0) {
    close(fds[0]);
    return unknown;
  }
  return std::unique_ptr<CircledFontQuestion>(new CircledFontQuestion(pid, fds[0], give_up_at));
}

CircledFontQuestion::~CircledFontQuestion() {
  Finish(FontAnswer::kUnknown, true);
}

FontAnswer CircledFontQuestion::Answer(Clock::time_point now) {
  if (answer_ != FontAnswer::kPending) return answer_;
  char buffer[512];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      listed_ = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;  // the child's output ended
    if (errno != EAGAIN) return Finish(FontAnswer::kUnknown, true);
    // Checked only once the pipe is empty, so output that has already ended still counts after the
    // deadline.
    if (now >= give_up_at_) return Finish(FontAnswer::kUnknown, true);
    return FontAnswer::kPending;
  }
  // Cleared before the wait so that Finish neither closes the pipe nor waits for the child again.
  const pid_t child = child_;
  close(fd_);
  fd_ = -1;
  child_ = -1;
  const int status = WaitForChild(child);
  const bool ended_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ended_well) return Finish(FontAnswer::kUnknown, false);
  return Finish(listed_ ? FontAnswer::kDraws : FontAnswer::kLacks, false);
}

FontAnswer CircledFontQuestion::Finish(FontAnswer answer, bool kill_child) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // A pid of -1 would make kill signal every process it may.
  if (child_ > 0) {
    if (kill_child) kill(child_, SIGKILL);
    WaitForChild(child_);
    child_ = -1;
  }
  // The first final answer stands; the destructor's kUnknown cannot replace it.
  if (answer_ == FontAnswer::kPending) answer_ = answer;
  return answer_;
}

}  // namespace platform
