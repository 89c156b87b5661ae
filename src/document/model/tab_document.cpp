// The model operations of the document: creating and clearing tracks, and the
// bar and extent queries that the view, the exports and playback share.
#include "document/model/tab_document.h"

#include <algorithm>
#include <new>

// Plain new leaves the cells uninitialised, so a new block must be filled before it is read;
// InitTrack does that.
TrackCells* AllocateTrackBlock() {
  return new (std::nothrow) TrackCells;
}

TrackBlockAllocator TrackBlockSource = AllocateTrackBlock;

// Works on a new or an existing track: a block already in the slot is kept and zeroed, so memory
// can only run out when the slot is empty. That failure returns before any cell, setting or cursor
// field has changed.
bool TabDocument::InitTrack(int Track, int BeatsPerBar, bool CheckMemory) {
  if (!Cells[Track]) {
    TrackCells* block = TrackBlockSource();
    if (!block) {
      if (CheckMemory) return true;
      // Without the check there is no one to report to: the caller needs the block.
      throw std::bad_alloc();
    }
    Cells[Track].reset(block);
  }
  Cells[Track]->fill(TTabCell{});

  // Column flags belong to the whole song, so 0 leaves them alone when a track joins one. With 4
  // beats the bar lines fall on columns 16, 32 and so on up to 4000.
  if (BeatsPerBar != 0) {
    const int bar_columns = 4 * BeatsPerBar;
    for (int c = bar_columns; c <= ColumnLimit; c += bar_columns) ColumnFlags[c] = cfBarLine;
  }

  Strings[Track] = 6;
  Instrument[Track] = 27;
  MutedInstrument[Track] = 28;
  Volume[Track] = 96;
  Banjo[Track] = false;
  LetRing[Track] = true;
  BlankTop[Track] = false;
  BlankBottom[Track] = false;
  Tuning[Track].fill(0);
  Capo[Track] = 0;

  TopTrack = 1;
  CurTrack = 1;
  LeftColumn = 1;
  CurColumn = 1;
  CurRow = 6;
  return false;
}

// The search starts left of Column because a flag there closes the bar Column is in. With a bar
// line at 16, column 16 gives 1 and column 17 gives 17.
int TabDocument::BarStart(int Column) const {
  for (int k = Column - 1; k >= 1; --k) {
    if (EndsBar(ColumnFlags[k])) return k + 1;
  }
  return 1;
}

// Here Column's own flag counts: with a bar line at 16, column 16 gives 17. Without a later bar
// end the result is ColumnLimit.
int TabDocument::NextBarStart(int Column) const {
  for (int k = Column; k <= ColumnLimit; ++k) {
    if (EndsBar(ColumnFlags[k])) return std::min(k + 1, ColumnLimit);
  }
  return ColumnLimit;
}

int TabDocument::BarNumber(int Column) const {
  int ends = 0;
  for (int k = 1; k < Column; ++k) {
    if (EndsBar(ColumnFlags[k])) ++ends;
  }
  return 1 + ends;
}

namespace {

bool CellUsed(const TTabCell& cell) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&cell);
  return std::any_of(bytes, bytes + sizeof(TTabCell), [](uint8_t b) { return b != 0; });
}

}  // namespace

// Each track is scanned from the right only down to the best column found so far. Empty tracks
// give 1, not 0.
int TabDocument::LastUsedColumn(bool AllTracks) const {
  const int first = AllTracks ? 1 : CurTrack;
  const int last = AllTracks ? TrackCount : CurTrack;
  int used = 1;
  for (int t = first; t <= last; ++t) {
    if (!Cells[t]) continue;
    for (int c = ColumnLimit; c > used; --c) {
      if (CellUsed(CellAt(t, c))) {
        used = c;
        break;
      }
    }
  }
  return used;
}

// Any nonzero flag stops the search, even a repeat start, which EndsBar would reject.
int TabDocument::EndColumn(bool AllTracks) const {
  const int used = LastUsedColumn(AllTracks);
  for (int c = used; c <= ColumnLimit; ++c) {
    if (ColumnFlags[c] != 0) return c;
  }
  return used;
}

void InitFreshDocument(TabDocument& doc) {
  doc.TrackCount = 1;
  // Must come before InitTrack, which adds bar lines but clears none.
  doc.ColumnFlags.fill(0);
  doc.InitTrack(1, 4, false);
}

Allocation AllocateClipboard(TabDocument& doc) {
  if (!doc.Clipboard) doc.Clipboard.reset(new (std::nothrow) ClipboardCells{});
  return doc.Clipboard ? Allocation::Done : Allocation::OutOfMemory;
}
