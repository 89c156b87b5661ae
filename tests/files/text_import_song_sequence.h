// What a song's text tab shows, as one sequence per song, for comparing a song
// with its export imported again: the columns that hold something (every
// track's frets and effects on the strings it has, and its text-line
// characters where it shows that line), the bar ends between them and the
// repeat starts. Empty columns leave no trace, since the text may close them
// up; a staff break reads as a bar line, and the closing bar of the last
// column is left out.
#pragma once

#include <string>
#include <vector>

#include "document/model/tab_document.h"

namespace text_import_test {

inline bool ShownFret(uint8_t fret) {
  return fret == kFretMuted || fret == kFretStop || (fret >= kFretBase && fret <= kFretBase + 24);
}

inline bool ShownEffect(uint8_t code) {
  return code != 0 &&
         std::string("hp/\\^br~ts(<{wv").find(static_cast<char>(code)) != std::string::npos;
}

inline std::vector<std::string> ShownSequence(const TabDocument& doc) {
  std::vector<std::string> items;
  const int last = doc.EndColumn(true);
  for (int c = 1; c <= last; ++c) {
    const uint8_t kind = FlagKind(doc.ColumnFlags[c]);
    if (kind == cfRepeatStart) items.push_back("repeat start");
    std::string column;
    for (int t = 1; t <= doc.TrackCount; ++t) {
      const TTabCell& cell = doc.CellAt(t, c);
      for (int s = 7 - doc.Strings[t]; s <= 6; ++s) {
        const uint8_t fret = cell.Fret[s - 1];
        const uint8_t effect = cell.Effect[s - 1];
        if (!ShownFret(fret) && !ShownEffect(effect)) continue;
        column += " t" + std::to_string(t) + "s" + std::to_string(s) + ":";
        if (fret == kFretMuted) column += "x";
        if (fret == kFretStop) column += "*";
        if (fret >= kFretBase && fret <= kFretBase + 24) column += std::to_string(fret - kFretBase);
        if (ShownEffect(effect)) column += static_cast<char>(effect);
      }
      const uint8_t top = cell.TopLineChar, bottom = cell.BottomLineChar;
      if (doc.BlankTop[t] && top > ' ') column += " t" + std::to_string(t) + "^" + char(top);
      if (doc.BlankBottom[t] && bottom > ' ') {
        column += " t" + std::to_string(t) + "_" + char(bottom);
      }
    }
    if (!column.empty()) items.push_back("notes" + column);
    if (kind == cfBarLine || kind == cfStaffBreak) items.push_back("|");
    if (kind == cfRepeat) items.push_back("repeat x" + std::to_string(doc.ColumnFlags[c] >> 4));
  }
  if (!items.empty() && items.back() == "|") items.pop_back();
  return items;
}

}  // namespace text_import_test
