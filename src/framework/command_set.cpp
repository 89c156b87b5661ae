// Enabling and disabling reports whether anything changed, so that the
// application sends its change notice only for real changes.
#include "framework/command_set.h"

bool TCommandSet::Enable(uint16_t command) {
  if (command >= 256 || !disabled_.test(command)) return false;
  disabled_.reset(command);
  return true;
}

bool TCommandSet::Disable(uint16_t command) {
  if (command >= 256 || disabled_.test(command)) return false;
  disabled_.set(command);
  return true;
}

bool TCommandSet::Enable(std::initializer_list<uint16_t> commands) {
  bool changed = false;
  for (uint16_t c : commands) changed = Enable(c) || changed;
  return changed;
}

bool TCommandSet::Disable(std::initializer_list<uint16_t> commands) {
  bool changed = false;
  for (uint16_t c : commands) changed = Disable(c) || changed;
  return changed;
}
