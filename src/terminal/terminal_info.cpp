// Reading the terminal description without touching the screen.
#include "terminal/terminal_info.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace platform {

bool TerminalHasColours() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  // tigetnum answers a missing or non-numeric capability with a negative number, so such a
  // terminal also counts as having no colours.
  return colours >= 8;
}

std::string TerminfoString(const char* name, const char* fallback) {
  const char* value = tigetstr(const_cast<char*>(name));
  // tigetstr has two failure values, null and -1 cast to a pointer; neither may reach the
  // std::string built below.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return fallback;
  return value;
}

}  // namespace platform
