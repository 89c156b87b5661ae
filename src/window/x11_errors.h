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

// What runs when the connection to the X server is lost (the server ended
// or was killed): the editor's urgent hook, which writes the recovery copy.
using DisplayLostHook = void (*)();
void SetDisplayLostHook(DisplayLostHook hook);

// Replaces Xlib's default I/O error handler, which exits at once, with one
// that runs the display-lost hook, says on stderr that the display is gone
// and ends the process with status 1: nothing after a lost connection can
// draw or read a key. Call before SDL's video starts and again after it.
void EndWithRecoveryWhenTheDisplayIsLost();

}  // namespace platform::window
