// The wait polls the child (through a pidfd, or a short timeout where the
// kernel has none) together with the signal self-pipe, so a terminate signal
// wakes it at once.
#include "os/child_wait.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include "os/notice_pipe.h"

namespace platform {
namespace {

std::function<void()>& UrgentHook() {
  static std::function<void()> hook;
  return hook;
}

int OpenPidFd(pid_t child) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
#else
  (void)child;
  return -1;
#endif
}

// The child's status when it has ended.
bool Reaped(pid_t child, int& status) {
  for (;;) {
    const pid_t got = waitpid(child, &status, WNOHANG);
    if (got == child) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      status = 0;
      return true;  // not our child (any more): nothing to wait for
    }
    return false;
  }
}

// Reads the notices waiting on the self-pipe: whether a terminate request was
// among them, and the bytes to hand back to the event loop.
bool DrainNotices(int wake_fd, std::string& kept) {
  bool terminate = false;
  char bytes[64];
  ssize_t got;
  while ((got = read(wake_fd, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      terminate = terminate || bytes[i] == notice_pipe::kTerminateByte;
      kept.push_back(bytes[i]);
    }
  }
  return terminate;
}

// The first answer to a request to end: the recovery copy, then the signal
// passed on to the child.
void ActOnTerminate(pid_t child) {
  if (UrgentHook()) UrgentHook()();
  kill(child, notice_pipe::LastTerminateSignal());
}

void HandBack(const std::string& kept) {
  for (const char byte : kept) notice_pipe::Notify(byte);
}

}  // namespace

void SetUrgentTerminateHook(std::function<void()> hook) {
  UrgentHook() = std::move(hook);
}

void RunUrgentTerminateHook() {
  if (UrgentHook()) UrgentHook()();
}

int WaitForChild(pid_t child) {
  int status = 0;
  const int wake_fd = notice_pipe::ReadFd();
  if (wake_fd < 0) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }
  const int pid_fd = OpenPidFd(child);
  using Clock = std::chrono::steady_clock;
  bool terminating = false;
  Clock::time_point kill_at{};
  std::string kept;
  while (!Reaped(child, status)) {
    int timeout_ms = pid_fd >= 0 ? -1 : 50;
    if (terminating) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(kill_at - Clock::now()).count();
      if (left <= 0) {
        kill(child, SIGKILL);
        timeout_ms = pid_fd >= 0 ? -1 : 20;
      } else if (timeout_ms < 0 || left < timeout_ms) {
        timeout_ms = static_cast<int>(left);
      }
    }
    pollfd fds[2] = {{wake_fd, POLLIN, 0}, {pid_fd, POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) < 0 && errno != EINTR) break;
    if ((fds[0].revents & POLLIN) != 0 && DrainNotices(wake_fd, kept) && !terminating) {
      terminating = true;
      ActOnTerminate(child);
      kill_at = Clock::now() + std::chrono::seconds(1);
    }
  }
  if (pid_fd >= 0) close(pid_fd);
  HandBack(kept);
  return status;
}

bool WaitUntilWritable(int fd, pid_t child) {
  const int wake_fd = notice_pipe::ReadFd();
  std::string kept;
  bool writable = false;
  for (;;) {
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if ((fds[1].revents & POLLIN) != 0 && DrainNotices(wake_fd, kept)) {
      ActOnTerminate(child);
      break;
    }
    if ((fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      writable = true;  // or broken, which the next write reports
      break;
    }
  }
  HandBack(kept);
  return writable;
}

}  // namespace platform
