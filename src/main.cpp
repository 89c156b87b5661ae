// Start-up and exit of Kordex (or the command line's offline rendering,
// which needs no screen): the machine's answers, the terminal screen and
// standard input and output go to RunKordex. The host probe only reads the
// terminal description, so a refusal is written before the screen is touched.
#include <iostream>
#include <string_view>

#include "app/render_wav_command.h"
#include "app/startup.h"
#include "platform/host_probe.h"
#include "platform/terminal_backend.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == kRenderWavOption) {
    return RunRenderWavCommand({argv + 2, argv + argc}, std::cerr);
  }
  const platform::HostFacts host = platform::ProbeHost();
  const BackendFactory make_terminal =
      [](std::string& error) -> std::unique_ptr<platform::Backend> {
    platform::TerminalBackend::CreateResult made = platform::TerminalBackend::Create();
    error = made.error;
    return std::move(made.backend);
  };
  return RunKordex(host, make_terminal, std::cout, std::cin);
}
