// The set of enabled commands. Only numbers below 256 can be disabled; every
// higher command number counts as enabled at all times.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
 public:
  // A new set has every command enabled.
  TCommandSet() { disabled_.reset(); }

  bool Has(uint16_t command) const { return command >= 256 || !disabled_.test(command); }
  // Both return true when the set changed.
  bool Enable(uint16_t command);
  bool Disable(uint16_t command);
  bool Enable(std::initializer_list<uint16_t> commands);
  bool Disable(std::initializer_list<uint16_t> commands);

  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<256> disabled_;
};
