// A register writer that keeps every write, for comparing register streams.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "sound/sound_events.h"

// Records FM register writes in call order as pairs that compare and print, with timestamps kept
// apart so streams can match whatever their timing.
struct RegWrite {
  uint16_t reg;
  uint8_t value;
  bool operator==(const RegWrite&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const RegWrite& w) {
  // Without the int cast, a value of 0x41 would print as the letter A.
  return os << std::hex << "0x" << w.reg << " <- 0x" << int{w.value} << std::dec;
}

class RecordingFmWriter : public sound::FmRegisterWriter {
 public:
  void WriteRegister(sound::TimelineNs when, uint16_t reg, uint8_t value) override {
    writes.push_back({reg, value});
    times.push_back(when);
  }
  void Clear() {
    writes.clear();
    times.clear();
  }

  // Entry i here pairs with times[i], so both must grow and empty together.
  std::vector<RegWrite> writes;
  std::vector<sound::TimelineNs> times;
};
