// Which screen Kordex runs on: the terminal it was started from, or a
// desktop window drawn like a colour VGA text screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// How much of a terminal the editor's screen takes.
enum class ScreenLayout {
  kFull,     // the whole terminal, following its size
  kClassic,  // 80 x 25, centred
};

// "full" or "80x25" (in any case), else nothing.
std::optional<ScreenLayout> ParseScreenLayout(std::string_view text);
// The layout of --screen, else KORDEX_SCREEN's when it names one (env may be
// null), else the whole terminal.
ScreenLayout ChosenScreenLayout(std::optional<ScreenLayout> option, const char* env);
