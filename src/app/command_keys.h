// The menu commands that the tablature view carries out as keys: choosing
// such an item sends the view the key that does the same thing, so menu and
// keyboard share one implementation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct CommandKey {
  uint16_t command;
  uint16_t key_code;  // a character key has the character in the low byte and 0 above
};

// Every forwarded command with its key.
std::span<const CommandKey> ForwardedCommandKeys();

// The key for command, or nothing when the command is not forwarded.
std::optional<uint16_t> ForwardedKeyFor(uint16_t command);
