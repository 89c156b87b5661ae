// Reading the columns of one system of a plain-text tab (one staff, or the
// staffs of all tracks of one export block, which share their positions) and
// collecting them, with the bar ends and repeat starts, into the song.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/kdx_song.h"
#include "files/text_import_song_builder.h"

namespace files::text_import {

// One string line of a system: its body (decoded, one character a position,
// trailing spaces removed) and the string it is.
struct SystemRow {
  std::string body;
  int track = 1;     // 1..4
  int string = 6;    // 1..6
  bool top = false;  // the top string line of its staff (where repeat counts stand)
};

// A text line of a track, as decoded; its positions count from body_start,
// where the body of the staff's adjacent string line starts (characters in
// front of it go to the first columns).
struct SystemText {
  std::string text;
  int body_start = 0;
  int track = 1;
  bool top = true;  // above the strings (TopLineChar), else below
  // "xN" on this line (above the strings, near a bar) is a repeat, not text;
  // not so in Kordex's own exports, whose text lines hold what was typed.
  bool repeat_marks = false;
};

// Blanks each "xN" that stands alone on line (the repeat marks written above
// a staff) and adds its position and N to marks when given.
void BlankRepeatMarks(std::string& line, std::vector<std::pair<int, int>>* marks);

// Reads the system's positions into columns appended to builder: frets
// (10..24 as one two-digit fret), "x" muted, "*" stop, effect signs onto the
// fret they stand in front of or behind, "|" a bar line on the column before
// it, Kordex's repeat starts and repeat signs with counts, "|:" ":|" and "xN"
// repeats. With export_spacing (Kordex's own export) the frets that overlap
// form a column and the spacer after a fret number takes none; otherwise each
// position a string line fills is one column (bar signs and repeat marks
// take none), so evenly spaced notes stay evenly spaced.
void ReadSystem(const std::vector<SystemRow>& rows, const std::vector<SystemText>& texts,
                bool export_spacing, SongBuilder& builder);

}  // namespace files::text_import
