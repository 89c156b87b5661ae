// Columns written as players write chord shapes: one token per string from
// the lowest line (string 6) up, "-" for no note, "x" muted, "*" stopped, a
// number for a fret. "- 3 2 0 1 0" is the open C chord; a four-string bass
// gives four tokens, strings 6 to 3.
#pragma once

#include <sstream>
#include <string>

#include "document/model/tab_document.h"

namespace kordex_test {

inline void SetFrets(TTabCell& cell, const std::string& diagram) {
  std::istringstream tokens(diagram);
  std::string token;
  for (int s = 6; s >= 1 && tokens >> token; --s) {
    uint8_t& fret = cell.Fret[s - 1];
    if (token == "-") {
      fret = kFretNone;
    } else if (token == "x") {
      fret = kFretMuted;
    } else if (token == "*") {
      fret = kFretStop;
    } else {
      fret = static_cast<uint8_t>(kFretBase + std::stoi(token));
    }
  }
}

// The diagram of the strings 6 down to 7 - strings.
inline std::string FretsOf(const TTabCell& cell, int strings) {
  std::string out;
  for (int s = 6; s >= 7 - strings; --s) {
    const uint8_t fret = cell.Fret[s - 1];
    if (!out.empty()) out += ' ';
    if (fret == kFretNone) {
      out += '-';
    } else if (fret == kFretMuted) {
      out += 'x';
    } else if (fret == kFretStop) {
      out += '*';
    } else if (IsFretValue(fret)) {
      out += std::to_string(fret - kFretBase);
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace kordex_test
