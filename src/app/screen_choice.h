// Which screen Kordex runs on: the terminal it was started from, or a
// desktop window drawn like a colour VGA text screen.
#pragma once

#include <string>
#include <vector>

enum class ScreenChoice {
  kTerminal,          // the terminal, and only it
  kWindow,            // the window, and only it (its display check decides)
  kWindowOrTerminal,  // the window when one opens, else the terminal
};

struct LaunchRequest {
  ScreenChoice screen = ScreenChoice::kTerminal;
  std::string file;   // the song to open, or empty
  std::string error;  // a command line that cannot be followed, or empty
};

// Reads the command line (without the program name): `--window` opens the
// window, `--terminal` forces the terminal, one more word names a song.
// Without an option the terminal is used when standard input is a terminal,
// and a window is tried when it is not and a display is named (a desktop
// launcher).
LaunchRequest ChooseScreen(const std::vector<std::string>& args, bool stdin_is_terminal,
                           bool display_named);
