// Which screen Kordex runs on: the terminal it was started from, or a
// desktop window drawn like a colour VGA text screen.
#pragma once

#include <string>

enum class ScreenChoice {
  kTerminal,          // the terminal, and only it
  kWindow,            // the window, and only it (its display check decides)
  kWindowOrTerminal,  // the window when one opens, else the terminal
};

// The screen for the command line's `--window` and `--terminal` (never both):
// without either the terminal is used when standard input is a terminal, and
// a window is tried when it is not and a display is named (a desktop
// launcher).
ScreenChoice ChooseScreen(bool want_window, bool want_terminal, bool stdin_is_terminal,
                          bool display_named);

// The second line under "Kordex requires a VGA." when --window found no
// window: no display named, or why the named one could not be had.
std::string WindowRefusalReason(bool display_named, const std::string& window_error);
