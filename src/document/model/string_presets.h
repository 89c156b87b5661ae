// The four instrument layouts the Strings dialog offers, as data, and the
// operation that writes one into the current track.
#pragma once

#include <array>
#include <cstdint>

#include "document/model/tab_cell.h"

struct TabDocument;

struct StringsChoice {
  const char* text;  // the radio button's text
  uint8_t strings;
  bool banjo;
  uint8_t instrument;  // General MIDI program
  bool let_ring;
  // Offsets of strings 1..6 (index 0 unused); only the strings the layout
  // uses (7 - strings .. 6) are written, the others keep their values.
  std::array<int8_t, 7> tuning;
};

inline constexpr std::array<StringsChoice, 4> StringsChoices = {{
    {"4 Bass", 4, false, 33, false, {0, 0, 0, -12, -12, -12, -12}},
    {"5 Bass", 5, false, 33, false, {0, 0, -16, -17, -17, -17, -17}},
    {"5 Banjo", 5, true, 105, true, {0, 0, 3, 4, 5, 5, 27}},
    {"6 Guitar", 6, false, 27, true, {0, 0, 0, 0, 0, 0, 0}},
}};

// The choice that matches the current track: 6 strings -> "6 Guitar",
// 4 -> "4 Bass", 5 -> "5 Banjo" or "5 Bass" by the banjo flag.
int CurrentStringsChoice(const TabDocument& doc);

// Writes choice (0..3) into the current track: strings, banjo flag,
// instrument, let-ring and the used strings' tuning. MutedInstrument and the
// cells stay; the cursor goes to string 6. Sets Modified.
void ApplyStringsChoice(TabDocument& doc, int choice);
