// The instrument layout and tuning of an imported track, read from the number
// of string lines of its staff and the string names written in front of them.
#pragma once

#include <array>
#include <cstdint>

namespace files::text_import {

struct TrackLayout {
  int choice = 3;  // index into StringsChoices: 0 "4 Bass", 1 "5 Bass", 2 "5 Banjo", 3 "6 Guitar"
  std::array<int8_t, 7> tuning{};  // strings 1..6, index 0 unused
};

// rows: 4, 5 or 6 string lines; pitch_classes[r] of row r from the top (-1
// where the line has no name). Six lines are a guitar, four the "4 Bass"
// layout, five a five-string bass or a banjo, whichever layout's open strings
// lie nearer the names (a tie, and lines without names, give the bass). Each
// named string takes the octave nearest the layout's pitch for it; `Tuning` is
// that pitch minus standard tuning. Strings without a name keep the layout's.
TrackLayout LayoutFromNames(int rows, const std::array<int, 6>& pitch_classes);

}  // namespace files::text_import
