// Which sides of its notes a column needs extra positions on: a note effect
// drawn in front of the fret (a slide, a hammer-on) or behind it (a bend, a
// vibrato, the closing mark of a soft note). All tracks share one column
// layout, so the sides of a column are those of every track, shown or not.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "document/model/note_effects.h"
#include "document/model/tab_document.h"

namespace column_sides {

enum : uint8_t { kNone = 0, kFront = 1, kBack = 2 };

constexpr std::array<uint8_t, 256> MakeEffectSides() {
  std::array<uint8_t, 256> sides{};
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    sides[code] = (IsFrontEffect(c) ? kFront : kNone) | (IsBackEffect(c) ? kBack : kNone);
  }
  return sides;
}
// The side bits of each effect code, so each test stays one table read.
inline constexpr std::array<uint8_t, 256> kEffectSides = MakeEffectSides();

// The side bits of column k over the strings each track has.
inline uint8_t OfColumn(const TabDocument& doc, int k) {
  uint8_t sides = kNone;
  for (int m = 1; m <= doc.TrackCount; ++m) {
    if (!doc.Cells[m]) continue;
    const TTabCell& cell = doc.CellAt(m, k);
    for (int s = std::max(1, 7 - doc.Strings[m]); s <= 6; ++s)
      sides |= kEffectSides[cell.Effect[s - 1]];
  }
  return sides;
}

}  // namespace column_sides
