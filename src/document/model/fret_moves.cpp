#include "document/model/fret_moves.h"

#include <utility>

namespace {

struct Placement {
  int string = 0;  // 0: none found
  int fret = 0;
};

// The nearest free string of `to` other than s where note fits.
Placement NearestFreeString(const TTabCell& cell, const StringSet& to, int s, int note) {
  for (int distance = 1; distance <= 5; ++distance) {
    Placement best;
    for (int candidate : {s - distance, s + distance}) {
      if (!to.Has(candidate) || to.IsDrone(candidate) || cell.Fret[candidate - 1] != kFretNone) {
        continue;
      }
      const int fret = to.FretFor(note, candidate);
      if (!IsPlayableFret(fret)) continue;
      if (best.string == 0 || fret < best.fret) best = {candidate, fret};
    }
    if (best.string != 0) return best;
  }
  return {};
}

uint8_t FretByte(int fret) {
  return static_cast<uint8_t>(kFretBase + fret);
}

// A note that must leave its string. Notes going to lower strings are placed
// from the lowest line (string 6) up and notes going to higher strings from
// the top down, so that a run of them moves across as one: each takes the
// string the one before it left.
struct WaitingNote {
  int string;
  int note;
  int order;  // the order in which waiting notes are placed
};

int PlacingOrder(int s, int new_fret, bool string_kept) {
  if (!string_kept) return 20 + s;
  return new_fret < kLowestFret ? 6 - s : 10 + s;
}

}  // namespace

FretMoveCounts MoveCellNotes(TTabCell& cell, const StringSet& from, const StringSet& to,
                             int semitones) {
  TTabCell out = cell;
  WaitingNote waiting[6];
  int waiting_count = 0;
  for (int s = from.First(); s <= 6; ++s) {
    const uint8_t fret = cell.Fret[s - 1];
    if (!IsFretValue(fret)) continue;
    const int note = from.OpenNote(s) + (fret - kFretBase) + semitones;
    const int new_fret = to.FretFor(note, s);
    if (to.Has(s) && IsPlayableFret(new_fret)) {
      out.Fret[s - 1] = FretByte(new_fret);
    } else {
      waiting[waiting_count++] = {s, note, PlacingOrder(s, new_fret, to.Has(s))};
    }
  }
  for (int i = 1; i < waiting_count; ++i) {  // at most six: an insertion sort
    for (int k = i; k > 0 && waiting[k].order < waiting[k - 1].order; --k) {
      std::swap(waiting[k], waiting[k - 1]);
    }
  }

  FretMoveCounts counts;
  for (int i = 0; i < waiting_count; ++i) {
    const int s = waiting[i].string;
    const Placement place = NearestFreeString(out, to, s, waiting[i].note);
    if (place.string == 0) {
      ++counts.not_placed;
      continue;
    }
    out.Fret[place.string - 1] = FretByte(place.fret);
    out.Fret[s - 1] = kFretNone;
    // The note's effect goes with it; an effect standing alone on the string
    // it lands on takes the place it left.
    std::swap(out.Effect[place.string - 1], out.Effect[s - 1]);
    ++counts.moved_string;
  }
  cell = out;
  return counts;
}
