// What the start-up checks ask of the machine, gathered in one record so that
// tests can hand the checks any answers they like.
#pragma once

#include <string>

namespace platform {

struct HostFacts {
  int dos_major = 7;             // the DOS version the checks see; Linux passes as DOS 7
  bool vga_colour = false;       // a colour display is there
  int windows_major = 0;         // the running Windows' major version; 0 on Linux
  std::string no_colour_reason;  // without a colour display: why, for the refusal's second line
};

// The facts of this machine: DOS 7, a colour display when the terminal has
// colours (TerminalHasColours; else the reason names $TERM), no Windows.
HostFacts ProbeHost();

}  // namespace platform
