// The command line is small for now: two options and a file name.
#include "app/screen_choice.h"

LaunchRequest ChooseScreen(const std::vector<std::string>& args, bool stdin_is_terminal,
                           bool display_named) {
  LaunchRequest request;
  bool want_window = false;
  bool want_terminal = false;
  for (const std::string& arg : args) {
    if (arg == "--window") {
      want_window = true;
    } else if (arg == "--terminal") {
      want_terminal = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      request.error = "Unknown option: " + arg;
    } else if (request.file.empty()) {
      request.file = arg;
    } else {
      request.error = "Only one file can be opened: " + arg;
    }
  }
  if (want_window && want_terminal) request.error = "Choose either --window or --terminal.";
  if (want_window) {
    request.screen = ScreenChoice::kWindow;
  } else if (want_terminal || stdin_is_terminal || !display_named) {
    request.screen = ScreenChoice::kTerminal;
  } else {
    request.screen = ScreenChoice::kWindowOrTerminal;
  }
  return request;
}
