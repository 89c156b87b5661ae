// The screen follows the option, else where Kordex was started from; the
// terminal's layout follows --screen, else KORDEX_SCREEN.
#include "app/screen_choice.h"

#include <cctype>
#include <string>

// Works out from the options and the surroundings which screen to use and how it is laid out. An
// explicit option wins in both choices, with the window asked about before the terminal; the
// surroundings count only without one, and an environment value that names no layout is passed
// over for the full terminal.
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

std::optional<ScreenLayout> ParseScreenLayout(std::string_view text) {
  std::string lower;
  // std::tolower needs a value in unsigned char's range, so a negative char is converted first.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "full") return ScreenLayout::kFull;
  if (lower == "80x25") return ScreenLayout::kClassic;
  return std::nullopt;
}

ScreenLayout ChosenScreenLayout(std::optional<ScreenLayout> option, const char* env) {
  if (option) return *option;
  if (env != nullptr) {
    if (const std::optional<ScreenLayout> named = ParseScreenLayout(env)) return *named;
  }
  return ScreenLayout::kFull;
}
