// The host as the start-up checks see it on Linux.
#include "screen/host_probe.h"

#include <cstdlib>

#include "terminal/terminal_info.h"

namespace platform {

HostFacts ProbeHost() {
  HostFacts facts;
  facts.dos_major = 7;
  facts.vga_colour = TerminalHasColours();
  facts.windows_major = 0;
  if (!facts.vga_colour) {
    const char* term = std::getenv("TERM");
    facts.no_colour_reason = term != nullptr && term[0] != '\0'
                                 ? "TERM=" + std::string(term) + " has no colours"
                                 : std::string("TERM is not set");
  }
  return facts;
}

}  // namespace platform
