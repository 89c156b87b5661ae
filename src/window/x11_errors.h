// Protocol errors of the X connection as notes, not the end of the program.
#pragma once

namespace platform::window {

// Replaces Xlib's default error handler, which prints the error and exits,
// with one that ignores it. An error the editor cannot act on must not end
// it: SDL's second connection wakes the event wait with a message to the
// window, and on a busy server that message can be handled after the
// window is gone, which reports BadWindow when the connection closes. Call
// before SDL's video starts (harmless when it picks another driver).
void KeepXErrorsNonFatal();

}  // namespace platform::window
