// Start-up and exit of Kordex (or the command line's offline rendering,
// which needs no screen): the command line picks the screen (terminal or
// window), then the machine's answers, the screen and standard input and
// output go to RunKordex. In the terminal the host probe only reads the
// terminal description, so a refusal is written before the screen is
// touched; in a window the display check is whether the window could open.
#include <unistd.h>

#include <iostream>
#include <string_view>

#include "app/render_wav_command.h"
#include "app/screen_choice.h"
#include "app/startup.h"
#include "platform/host_probe.h"
#include "platform/terminal_backend.h"
#include "platform/window_module.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == kRenderWavOption) {
    return RunRenderWavCommand({argv + 2, argv + argc}, std::cerr);
  }
  const LaunchRequest request = ChooseScreen(std::vector<std::string>(argv + 1, argv + argc),
                                             isatty(STDIN_FILENO) != 0, platform::DisplayNamed());
  if (!request.error.empty()) {
    std::cout << request.error << "\r\n" << std::flush;
    return 1;
  }
  platform::HostFacts host = platform::ProbeHost();
  std::unique_ptr<platform::Backend> window;
  if (request.screen != ScreenChoice::kTerminal) {
    std::string error;
    window = platform::OpenWindowBackend(&error);
    if (request.screen == ScreenChoice::kWindow) host.vga_colour = window != nullptr;
  }
  if (window != nullptr) {
    host.vga_colour = true;
    const BackendFactory hand_over = [&window](std::string&) { return std::move(window); };
    return RunKordex(host, hand_over, std::cout, std::cin, request.file);
  }
  if (request.screen == ScreenChoice::kWindow) {
    return RunKordex(host, {}, std::cout, std::cin, request.file);
  }
  const BackendFactory make_terminal =
      [](std::string& error) -> std::unique_ptr<platform::Backend> {
    platform::TerminalBackend::CreateResult made = platform::TerminalBackend::Create();
    error = made.error;
    return std::move(made.backend);
  };
  return RunKordex(host, make_terminal, std::cout, std::cin, request.file);
}
