// Two buffers: the program fills the one not in use and then switches, so a
// crash during an update still finds a whole line. The crash actions sit in
// fixed slots of lock-free atomics, filled data first.
#include "os/crash_note.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr size_t kNoteBytes = 1024;

char g_notes[2][kNoteBytes];
size_t g_lengths[2] = {0, 0};
volatile sig_atomic_t g_current = 0;

struct CrashSlot {
  std::atomic<CrashAction> action{nullptr};
  std::atomic<void*> data{nullptr};
};
std::array<CrashSlot, 8> g_actions;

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

int AddCrashAction(CrashAction action, void* data) {
  for (size_t slot = 0; slot < g_actions.size(); ++slot) {
    CrashSlot& entry = g_actions[slot];
    if (entry.action.load() != nullptr) continue;
    entry.data.store(data);
    CrashAction none = nullptr;
    if (entry.action.compare_exchange_strong(none, action)) return static_cast<int>(slot);
  }
  return -1;
}

void RemoveCrashAction(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= g_actions.size()) return;
  g_actions[static_cast<size_t>(slot)].action.store(nullptr);
}

void RunCrashActions() {
  for (CrashSlot& entry : g_actions) {
    const CrashAction action = entry.action.load();
    if (action != nullptr) action(entry.data.load());
  }
}

}  // namespace platform
