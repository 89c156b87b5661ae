// A track's strings as the operations that move frets see them: which strings
// the track has, what each open string sounds with the capo, and which string
// is a banjo's drone. Moving notes across strings keeps their pitch, so the
// same note can be found on the old strings and on the new ones.
#pragma once

#include "document/model/pitch.h"
#include "document/model/tab_document.h"

struct StringSet {
  StringTuning tuning{};
  int strings = 6;  // 4, 5 or 6: the track uses strings 7 - strings .. 6
  bool banjo = false;
  int capo_fret = 0;  // 0..12

  // The note open string s sounds with the capo, not clamped.
  int OpenNote(int s) const { return OpenStringNote(tuning, s) + ClampedCapo(capo_fret); }
  int First() const { return FirstString(strings); }
  bool Has(int s) const { return s >= First() && s <= 6; }
  bool IsDrone(int s) const { return IsDroneString(strings, banjo, s); }
  // The fret that gives note on string s; may lie outside 0..24.
  int FretFor(int note, int s) const { return note - OpenNote(s); }
};

// The strings of track t with the capo on capo_fret.
inline StringSet TrackStringSet(const TabDocument& doc, int t, int capo_fret) {
  return StringSet{doc.Tuning[t], doc.Strings[t], doc.Banjo[t], capo_fret};
}

constexpr bool IsPlayableFret(int fret) {
  return fret >= kLowestFret && fret <= kHighestFret;
}

// What an operation that moves frets did: notes that went to another string,
// and notes that no string could take, left as they were.
struct FretMoveCounts {
  int moved_string = 0;
  int not_placed = 0;

  FretMoveCounts& operator+=(const FretMoveCounts& other) {
    moved_string += other.moved_string;
    not_placed += other.not_placed;
    return *this;
  }
  bool operator==(const FretMoveCounts&) const = default;
};
