#include "document/model/sounding_notes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "document/model/cell_editing.h"
#include "document/model/pitch.h"

namespace {

constexpr uint8_t kHammerOn = 'h';

// Whether no string of the cell holds a fret byte, tested at once: most
// columns of a track are empty, and the search back may cross thousands.
bool HasNoFrets(const TTabCell& cell) {
  static_assert(offsetof(TTabCell, Fret) == 0 && sizeof cell.Fret == 6);
  uint64_t first_eight;  // the six frets, then two effects
  std::memcpy(&first_eight, &cell, sizeof first_eight);
  constexpr uint64_t kFretBytes =
      std::endian::native == std::endian::little ? 0x0000FFFFFFFFFFFFull : 0xFFFFFFFFFFFF0000ull;
  return (first_eight & kFretBytes) == 0;
}

bool StrikesANote(const TTabCell& cell, int first_string) {
  for (int s = first_string; s <= 6; ++s) {
    if (IsFretValue(cell.Fret[s - 1])) return true;
  }
  return false;
}

// Whether the track lets notes ring at a column: the last instrument change at
// or before it says so, else the track's setting. Asked of columns going
// backwards, it reads each column at most once.
class LetRingLookup {
 public:
  LetRingLookup(const TrackCells& cells, bool track_rings)
      : cells_(cells), track_rings_(track_rings) {}

  bool At(int column) {
    if (column >= known_from_) return rings_;
    for (int k = column; k >= 1; --k) {
      const TTabCell& cell = cells_[k - 1];
      if (cell.TrackEffect == kTrackEffectInstrument) {
        known_from_ = k;
        rings_ = (cell.TrackEffectValue & kInstrumentNoRing) == 0;
        return rings_;
      }
    }
    known_from_ = 1;
    rings_ = track_rings_;
    return rings_;
  }

 private:
  const TrackCells& cells_;
  const bool track_rings_;
  int known_from_ = ColumnLimit + 1;  // rings_ holds for columns known_from_ .. the last asked
  bool rings_ = true;
};

}  // namespace

SoundingNotes NotesSoundingAt(const TabDocument& doc, int t, int column, int capo_fret) {
  SoundingNotes notes;
  notes.fill(kNoSoundingNote);
  if (t < 1 || t > MaxTracks || doc.Cells[t] == nullptr) return notes;
  const TrackCells& cells = *doc.Cells[t];
  const int first = FirstString(doc.Strings[t]);
  LetRingLookup let_ring(cells, doc.LetRing[t]);

  // Strings whose last event is still to be found, one bit per string.
  unsigned open = 0;
  for (int s = first; s <= 6; ++s) open |= 1u << s;
  for (int k = std::clamp(column, 1, ColumnLimit); k >= 1 && open != 0; --k) {
    const TTabCell& cell = cells[k - 1];
    if (HasNoFrets(cell)) continue;
    for (int s = first; s <= 6; ++s) {
      const unsigned bit = 1u << s;
      const uint8_t fret = cell.Fret[s - 1];
      if ((open & bit) == 0 || fret == kFretNone) continue;
      if (IsFretValue(fret)) {
        notes[s] = FretPitch(doc, t, s, fret - kFretBase, capo_fret);
        open &= ~bit;
      } else if (fret == kFretMuted || fret == kFretStop) {
        open &= ~bit;
      }
    }
    if (open == 0 || !StrikesANote(cell, first) || let_ring.At(k)) continue;
    for (int s = first; s <= 6; ++s) {
      if (cell.Effect[s - 1] != kHammerOn) open &= ~(1u << s);
    }
  }
  return notes;
}
