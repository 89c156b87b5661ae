#include "window/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform::window {
namespace {

constexpr char kDisplayLost[] = "Kordex lost the connection to its display.\n";
constexpr int kExitDisplayLost = 1;

std::atomic<DisplayLostHook> g_lost_hook{nullptr};

int IgnoreProtocolError(Display*, XErrorEvent*) {
  return 0;
}

// Xlib must not return from here into the dead connection; the song is kept
// first, then the process ends without the exit handlers, which would talk
// to the display again.
int EndAfterLostConnection(Display*) {
  static std::atomic<bool> ending{false};
  if (!ending.exchange(true)) {
    if (const DisplayLostHook hook = g_lost_hook.load()) hook();
    (void)!write(STDERR_FILENO, kDisplayLost, std::strlen(kDisplayLost));
  }
  _exit(kExitDisplayLost);
}

}  // namespace

void KeepXErrorsNonFatal() {
  XSetErrorHandler(&IgnoreProtocolError);
}

void SetDisplayLostHook(DisplayLostHook hook) {
  g_lost_hook.store(hook);
}

void EndWithRecoveryWhenTheDisplayIsLost() {
  XSetIOErrorHandler(&EndAfterLostConnection);
}

}  // namespace platform::window
