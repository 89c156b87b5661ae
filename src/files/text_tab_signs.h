// The signs of Kordex's text tab as the export draws them and the import reads
// them back: bar lines, repeat starts and repeat signs with their dots and
// counts, and the characters a string line is made of. One place for both
// sides, so a shape the export draws is a shape the import knows.
#pragma once

#include <cstdint>

#include "document/model/note_effects.h"

namespace files::text_signs {

constexpr char kBar = '|';
constexpr char kRepeatDot = '*';
constexpr char kFiller = '-';
constexpr char kMuted = 'x';
constexpr char kStop = '*';

// A repeat start takes two positions on every string line: "|" then a space,
// with a dot in place of the space on the two dot lines.
constexpr int kRepeatStartWidth = 2;
// A repeat sign takes three positions on every string line: a space (a dot
// on the two dot lines) and "||", whose "|"s give way to the count (one or
// two digits) on the track's top string line.
constexpr int kRepeatSignWidth = 3;

// The upper of a track's two dot lines, as a string number (1 = the top line
// of a six-string staff): the middle of its strings.
constexpr int UpperDotString(int strings) {
  return strings == 4 ? 4 : 3;
}

// Characters a string line's body is made of besides fillers: frets, bar and
// repeat signs, muted and stop marks, spaces, and every effect mark, front or
// back, in the case the import accepts.
constexpr bool IsBodyCharacter(char c) {
  if ((c >= '0' && c <= '9') || c == kBar || c == ':' || c == ' ' || c == kMuted || c == 'X' ||
      c == kStop) {
    return true;
  }
  return EffectOfFrontMark(c) != 0 || EffectOfBackMark(c) != 0;
}

}  // namespace files::text_signs
