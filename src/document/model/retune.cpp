/*
 * Runs MoveCellNotes over a track's cells with a shift of zero semitones, so frets change only by
 * the difference between the two string sets.
 */
#include "document/model/retune.h"

#include "document/model/fret_moves.h"

namespace {

bool TrackExists(const TabDocument& doc, int t) {
  return t >= 1 && t <= MaxTracks && doc.Cells[t] != nullptr;
}

}  // namespace

FretMoveCounts RetuneCellsKeepingNotes(TrackCells& cells, const StringSet& from,
                                       const StringSet& to) {
  FretMoveCounts counts;
  for (TTabCell& cell : cells) counts += MoveCellNotes(cell, from, to, 0);
  return counts;
}

FretMoveCounts RetuneTrackKeepingNotes(TabDocument& doc, int t, const StringTuning& new_tuning,
                                       int capo_fret) {
  if (!TrackExists(doc, t)) return {};
  // Holds its own copy of the old tuning, so it must be taken before doc.Tuning[t] is overwritten
  // below.
  const StringSet from = TrackStringSet(doc, t, capo_fret);
  StringSet to = from;
  to.tuning = new_tuning;
  const FretMoveCounts counts = RetuneCellsKeepingNotes(*doc.Cells[t], from, to);
  doc.Tuning[t] = new_tuning;
  doc.Modified = true;
  return counts;
}

FretMoveCounts ChangeCapoKeepingSound(TabDocument& doc, int t, int old_capo, int new_capo) {
  const StringSet from = TrackStringSet(doc, t, old_capo);
  const StringSet to = TrackStringSet(doc, t, new_capo);
  // Compared after clamping, so going from 12 to 15 moves nothing.
  if (!TrackExists(doc, t) || ClampedCapo(old_capo) == ClampedCapo(new_capo)) return {};
  // From capo 0 to 2, fret 5 becomes 3, while fret 1 would become -1 and needs another string.
  const FretMoveCounts counts = RetuneCellsKeepingNotes(*doc.Cells[t], from, to);
  doc.Modified = true;
  return counts;
}
