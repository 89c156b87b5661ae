// The screen follows the option, else where Kordex was started from.
#include "app/screen_choice.h"

ScreenChoice ChooseScreen(bool want_window, bool want_terminal, bool stdin_is_terminal,
                          bool display_named) {
  if (want_window) return ScreenChoice::kWindow;
  if (want_terminal || stdin_is_terminal || !display_named) return ScreenChoice::kTerminal;
  return ScreenChoice::kWindowOrTerminal;
}

std::string WindowRefusalReason(bool display_named, const std::string& window_error) {
  if (!display_named) return "no DISPLAY or WAYLAND_DISPLAY for --window";
  if (window_error.empty()) return "the window cannot open";
  return "the window cannot open: " + window_error;
}
