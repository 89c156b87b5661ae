// Start-up and exit of Kordex: the command line is read first; --help,
// --version and the batch commands (exports, import, offline rendering) run
// without a screen. For the editor the command line picks the screen
// (terminal or window), the terminal's layout and the fret style, then the
// machine's answers, the screen and the standard streams go to RunKordex. In the terminal the
// host probe only reads the terminal description, so a refusal is written
// before the screen is touched; in a window the display check is whether the
// window could open.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include <string_view>

#include "app/batch_commands.h"
#include "app/card_detection.h"
#include "app/command_line.h"
#include "app/help_window.h"
#include "app/screen_choice.h"
#include "app/startup.h"
#include "screen/host_probe.h"
#include "screen/window_module.h"
#include "terminal/terminal_backend.h"

int main(int argc, char** argv) {
  // The first start's card detection runs this program anew as its probe.
  if (argc == 2 && std::string_view(argv[1]) == kCardProbeOption) return RunCardProbe();
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandAction::kError:
      std::cerr << "kordex: " << line.error << "\n" << kUsageHint << "\n";
      return kExitUsage;
    case CommandAction::kHelp:
      std::cout << UsageText() << std::flush;
      return kExitDone;
    case CommandAction::kVersion:
      std::cout << kVersionText << "\n" << std::flush;
      return kExitDone;
    case CommandAction::kEdit:
      break;
    default:
      return RunBatchCommand(line, std::cout, std::cerr);
  }
  if (line.frets) platform::SetFretStyle(*line.frets);

  const ScreenChoice screen = ChooseScreen(line.want_window, line.want_terminal,
                                           isatty(STDIN_FILENO) != 0, platform::DisplayNamed());
  platform::HostFacts host = platform::ProbeHost();
  const StartStreams streams{std::cout, std::cerr, std::cin};
  std::unique_ptr<platform::Backend> window;
  if (screen != ScreenChoice::kTerminal) {
    std::string error;
    window = platform::OpenWindowBackend(&error);
    if (screen == ScreenChoice::kWindow && window == nullptr) {
      host.vga_colour = false;
      host.no_colour_reason = WindowRefusalReason(platform::DisplayNamed(), error);
    }
  }
  if (window != nullptr) {
    host.vga_colour = true;
    SetHelpFretFont(HelpFretFont::kWindow);
    const BackendFactory hand_over = [&window](std::string&) { return std::move(window); };
    return RunKordex(host, hand_over, streams, line.file);
  }
  if (screen == ScreenChoice::kWindow) return RunKordex(host, {}, streams, line.file);
  const platform::TerminalScreen layout =
      ChosenScreenLayout(line.screen, std::getenv("KORDEX_SCREEN")) == ScreenLayout::kClassic
          ? platform::TerminalScreen::kClassic
          : platform::TerminalScreen::kFull;
  const BackendFactory make_terminal =
      [layout](std::string& error) -> std::unique_ptr<platform::Backend> {
    platform::TerminalBackend::CreateResult made = platform::TerminalBackend::Create(layout);
    error = made.error;
    return std::move(made.backend);
  };
  return RunKordex(host, make_terminal, streams, line.file);
}
