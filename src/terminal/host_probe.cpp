// The host as the start-up checks see it on Linux.
#include "screen/host_probe.h"

#include "terminal/terminal_info.h"

namespace platform {

HostFacts ProbeHost() {
  HostFacts facts;
  facts.dos_major = 7;
  facts.vga_colour = TerminalHasColours();
  facts.windows_major = 0;
  return facts;
}

}  // namespace platform
