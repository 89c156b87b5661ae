// The one small interface between the framework and a screen: say its size,
// show the cells, place the cursor, and wait for input until a deadline.
#pragma once

#include <optional>
#include <string>

#include "os/shell.h"
#include "os/time_source.h"
#include "screen/input_event.h"
#include "screen/screen_image.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // The size of the image the program presents: 80 x 25 unless the screen
  // is a terminal that is larger. It changes only before a kResize event.
  virtual ScreenSize Size() const { return {}; }

  // Shows the image and the cursor. A terminal writes only the cells that
  // changed since the last call.
  virtual void Present(const ScreenImage& image, const CursorState& cursor) = 0;

  // The clock the deadlines of WaitEvent and the time stamps of its events
  // count in; the event loop reads the time here. The machine's steady clock
  // unless a back end (a scripted one in tests) keeps time of its own.
  virtual const TimeSource& Time() const { return SteadyTime(); }

  // Returns the next input event, stamped with the time it arrived (a back end
  // that leaves `time` unset gets the time the loop received it). Blocks (using no CPU) until input
  // arrives or the deadline passes; without a deadline it waits for input alone. Returns nothing
  // when the deadline passed first.
  virtual std::optional<InputEvent> WaitEvent(std::optional<Clock::time_point> deadline) = 0;

  // Leaves full-screen mode so another program (a shell) can use the terminal,
  // and comes back to it, redrawing everything at the next Present.
  virtual void Suspend() {}
  virtual void Resume() {}

  // Names the song in the title of a desktop window; a terminal ignores it.
  virtual void SetTitle(const std::string& /*song*/) {}

  // Puts text on the system clipboard, where the screen has a way to (a
  // terminal's OSC 52 sequence); nothing is read back. The base has none.
  virtual void CopyToClipboard(const std::string& /*text*/) {}

  // Runs the user's shell, between Suspend and Resume, where the user can
  // type into it: in the terminal itself, or for a window in a terminal
  // emulator of its own.
  // The base has no place for a shell to run in.
  virtual ShellResult RunShell() { return {false, 0, "there is no terminal to run it in"}; }
};

}  // namespace platform
