// Reading the committed Guitar Pro fixtures and describing an imported song
// as rows of text a test can compare with a table: the notes (column, string,
// fret, effect), the track effects, the text lines and the column flags.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/kdx_song.h"

namespace gp_test {

inline std::vector<uint8_t> Fixture(const std::string& name) {
  std::ifstream in(std::string(KORDEX_GP_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "c5 s1 3h" for the fret 3 with effect h on string 1 in column 5; "c5 x"
// for a muted string; "c5 T90" for a track effect; "c5 |" a bar line,
// "c5 :|2" a repeat sign repeated twice, "c5 |:" a repeat start.
inline std::vector<std::string> Notes(const LoadedSong& song, int track, int last_column) {
  std::vector<std::string> rows;
  for (int c = 1; c <= last_column; ++c) {
    const TTabCell& cell = song.tracks[track].cells[static_cast<size_t>(c - 1)];
    const std::string at = "c" + std::to_string(c) + " ";
    const uint8_t flag = song.column_flags[c];
    if (FlagKind(flag) == cfRepeatStart) rows.push_back(at + "|:");
    for (int s = 1; s <= 6; ++s) {
      const uint8_t fret = cell.Fret[s - 1];
      const uint8_t effect = cell.Effect[s - 1];
      if (fret == 0 && effect == 0) continue;
      std::string row = at + "s" + std::to_string(s) + " ";
      if (fret == kFretMuted) {
        row += "x";
      } else if (fret >= kFretBase) {
        row += std::to_string(fret - kFretBase);
      }
      if (effect != 0) row += static_cast<char>(effect);
      rows.push_back(row);
    }
    if (cell.TrackEffect != 0) {
      rows.push_back(at + static_cast<char>(cell.TrackEffect) +
                     std::to_string(cell.TrackEffectValue));
    }
    if (FlagKind(flag) == cfBarLine) rows.push_back(at + "|");
    if (FlagKind(flag) == cfRepeat) rows.push_back(at + ":|" + std::to_string(flag >> 4));
  }
  return rows;
}

// The characters of a text line from column 1 to last_column, "." where empty.
inline std::string TextLine(const LoadedSong& song, int track, bool top, int last_column) {
  std::string line;
  for (int c = 1; c <= last_column; ++c) {
    const TTabCell& cell = song.tracks[track].cells[static_cast<size_t>(c - 1)];
    const uint8_t ch = top ? cell.TopLineChar : cell.BottomLineChar;
    line += ch == 0 ? '.' : static_cast<char>(ch);
  }
  return line;
}

}  // namespace gp_test
