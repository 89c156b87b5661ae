#include "window/x11_errors.h"

#include <X11/Xlib.h>

namespace platform::window {
namespace {

int IgnoreProtocolError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

void KeepXErrorsNonFatal() {
  XSetErrorHandler(&IgnoreProtocolError);
}

}  // namespace platform::window
