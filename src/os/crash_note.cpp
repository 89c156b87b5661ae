// Two buffers: the program fills the one not in use and then switches, so a
// crash during an update still finds a whole line.
#include "os/crash_note.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kNoteBytes = 1024;

char g_notes[2][kNoteBytes];
size_t g_lengths[2] = {0, 0};
volatile sig_atomic_t g_current = 0;

}  // namespace

void SetCrashNote(std::string_view line) {
  const int next = 1 - g_current;
  const size_t length = std::min(line.size(), kNoteBytes - 1);
  std::memcpy(g_notes[next], line.data(), length);
  g_notes[next][length] = '\n';
  g_lengths[next] = length + 1;
  g_current = next;
}

void WriteCrashNote(int fd) {
  const int current = g_current;
  const char* note = g_notes[current];
  size_t left = g_lengths[current];
  while (left > 0) {
    const ssize_t written = write(fd, note, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    note += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace platform
