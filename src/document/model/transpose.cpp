/*
 * Shifts the notes in a range of columns by a number of semitones, on one track or on all of them.
 * Transpose puts its arguments in range and gives each track its own TrackRun, which walks the
 * columns from left to right and rewrites cells in place. The counts of all runs are added up, and
 * a run that altered a cell marks the song as modified.
 */
#include "document/model/transpose.h"

#include <algorithm>
#include <cstring>

#include "document/model/fret_moves.h"
#include "document/model/refinger.h"

namespace {

struct TrackRun {
  TabDocument& doc;
  int track;
  int first;
  int last;
  int semitones;
  bool changed = false;

  TTabCell& Cell(int c) { return doc.CellAt(track, c); }

  // Compares whole cells, so a cell that ends up with the same bytes does not count as a change.
  void Note(const TTabCell& before, int c) {
    changed = changed || std::memcmp(&before, &Cell(c), sizeof before) != 0;
  }

  FretMoveCounts KeepStrings() {
    const StringSet strings = TrackStringSet(doc, track, 0);
    FretMoveCounts counts;
    for (int c = first; c <= last; ++c) {
      const TTabCell before = Cell(c);
      counts += MoveCellNotes(Cell(c), strings, strings, semitones);
      Note(before, c);
    }
    return counts;
  }

  FretMoveCounts KeepPlayable() {
    const StringSet strings = TrackStringSet(doc, track, 0);
    // Until the passage frets a note, the hand stands where it first will.
    int hand = -1;
    // Looks ahead without changing anything. If the first two columns give no position and the
    // third gives 5, all three are fingered around 5; if none does, hand stays -1.
    for (int c = first; c <= last && hand < 0; ++c) hand = HandPosition(Cell(c), strings);
    FretMoveCounts counts;
    for (int c = first; c <= last; ++c) {
      // Read before RefingerCell rewrites the cell, so the hand follows the original fingering. A
      // column without a position of its own keeps the previous one.
      const int own = HandPosition(Cell(c), strings);
      if (own >= 0) hand = own;
      const TTabCell before = Cell(c);
      counts += RefingerCell(Cell(c), strings, semitones, hand);
      Note(before, c);
    }
    return counts;
  }
};

}  // namespace

FretMoveCounts Transpose(TabDocument& doc, const TransposeSpan& span, int semitones,
                         TransposeWay way) {
  semitones = std::clamp(semitones, -kTransposeLimit, kTransposeLimit);
  if (semitones == 0) return {};
  // Columns given as 20 and 5 become 5 to 20.
  const int first = std::clamp(std::min(span.first_column, span.last_column), 1, ColumnLimit);
  const int last = std::clamp(std::max(span.first_column, span.last_column), 1, ColumnLimit);
  const int track_count = std::clamp<int>(doc.TrackCount, 1, MaxTracks);
  const int first_track = span.track == 0 ? 1 : span.track;
  const int last_track = span.track == 0 ? track_count : span.track;

  FretMoveCounts counts;
  for (int t = first_track; t <= last_track; ++t) {
    if (t < 1 || t > MaxTracks || doc.Cells[t] == nullptr) continue;
    TrackRun run{doc, t, first, last, semitones};
    counts += way == TransposeWay::kKeepStrings ? run.KeepStrings() : run.KeepPlayable();
    if (run.changed) doc.Modified = true;
  }
  return counts;
}
