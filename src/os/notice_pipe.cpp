// Only async-signal-safe calls touch the pipe after it is opened.
#include "os/notice_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace platform::notice_pipe {
namespace {

// Holds one process-wide pipe and the last terminate signal; both ends are -1 while closed.
int g_read = -1;
int g_write = -1;
// A handler may store this mid-read, hence the volatile sig_atomic_t.
volatile sig_atomic_t g_last_terminate = SIGTERM;

}  // namespace

bool Open() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_read = fds[0];
  g_write = fds[1];
  return true;
}

void Close() {
  if (g_read >= 0) close(g_read);
  if (g_write >= 0) close(g_write);
  g_read = -1;
  g_write = -1;
}

int ReadFd() {
  return g_read;
}

// A full pipe drops the byte instead of blocking the handler; unread bytes already keep the read
// end readable.
void Notify(char byte) {
  if (g_write >= 0) (void)!write(g_write, &byte, 1);
}

void RecordTerminateSignal(int sig) {
  g_last_terminate = sig;
}

int LastTerminateSignal() {
  return g_last_terminate;
}

}  // namespace platform::notice_pipe
