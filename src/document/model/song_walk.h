// The way through the song that playback and the MIDI export share: after a
// column has been played, a repeat sign may send the walk back to the start
// of its section. One counter serves every sign, so repeats do not nest; a
// sign with count n plays its section n + 1 times.
#pragma once

#include <cstdint>

#include "document/model/tab_cell.h"

struct TabDocument;

// What a repeat sign with count 0 (only ever read from a file) does: playback
// jumps back every time it reaches it, the MIDI export passes it over so that
// the file ends.
enum class ZeroCountRepeat : uint8_t { kJumpsBack, kPassedOver };

// The first column of the section that ends at the repeat sign of column:
// the nearest earlier repeat start sign, or the column after the nearest
// earlier repeat sign, or column 1 when there is neither.
int RepeatSectionStart(const TabDocument& doc, int column);

class RepeatWalk {
 public:
  explicit RepeatWalk(ZeroCountRepeat zero_count) : zero_count_(zero_count) {}

  // Called once column has been played: the column to go back to when its
  // repeat sign asks for another time through the section, or 0 to go on.
  int JumpAfter(const TabDocument& doc, int column);

  // Repeats still to be made at the sign now being played; 0 when none is
  // under way.
  uint8_t RepeatsLeft = 0;

 private:
  ZeroCountRepeat zero_count_;
};
