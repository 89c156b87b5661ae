// Moving a loaded song into the editor's document, track by track, so that a
// shortage of memory still leaves a usable song of fewer tracks.
#include "files/kdx_song.h"
#include "document/model/tab_document.h"

#include <algorithm>
#include <cstring>

// Compares loaded songs and moves one into an open document. Equality covers the settings and the
// raw bytes of the cells, and for a song only tracks 1..track_count, so unused entries do not
// matter. Applying first creates tracks and counts the successes, then copies settings and texts,
// and finally fills the cells of just the tracks that exist.
bool LoadedTrack::operator==(const LoadedTrack& other) const {
  return strings == other.strings && instrument == other.instrument &&
         muted_instrument == other.muted_instrument && volume == other.volume &&
         banjo == other.banjo && let_ring == other.let_ring && blank_top == other.blank_top &&
         blank_bottom == other.blank_bottom && tuning == other.tuning && capo == other.capo &&
         cells.size() == other.cells.size() &&
         (cells.empty() ||
          std::memcmp(cells.data(), other.cells.data(), cells.size() * sizeof(TTabCell)) == 0);
}

bool LoadedSong::operator==(const LoadedSong& other) const {
  if (version_code != other.version_code || tempo != other.tempo ||
      track_count != other.track_count || title != other.title || author != other.author ||
      comments != other.comments || column_flags != other.column_flags) {
    return false;
  }
  // The counts are equal by now, so one bound fits both songs.
  for (int t = 1; t <= track_count; ++t) {
    if (!(tracks[t] == other.tracks[t])) return false;
  }
  return true;
}

ApplyResult ApplyLoadedSong(TabDocument& doc, const LoadedSong& song) {
  const int n = song.track_count;
  // Provisional: the count is set again below to the tracks really created.
  doc.TrackCount = static_cast<int16_t>(n);
  int loaded = 0;
  for (int t = 1; t <= n; ++t) {
    // Stopping at the first failure keeps the tracks contiguous: if track 3 of 4 fails, loaded is
    // 2 and the song ends up with tracks 1 and 2 and a warning.
    if (doc.InitTrackChecked(t, 0) == Allocation::OutOfMemory) break;
    loaded = t;
  }
  // Track 1 always exists in a constructed document; should it not, it is
  // created without the check rather than leaving the document without one.
  if (loaded == 0) {
    doc.InitTrack(1, 0, false);
    loaded = 1;
  }

  doc.Tempo = song.tempo;
  // The loop runs to n, not loaded, as these settings do not touch the cell storage that a failed
  // track lacks.
  for (int t = 1; t <= n; ++t) {
    const LoadedTrack& track = song.tracks[t];
    doc.Strings[t] = track.strings;
    doc.Instrument[t] = track.instrument;
    doc.MutedInstrument[t] = track.muted_instrument;
    doc.Volume[t] = track.volume;
    doc.Banjo[t] = track.banjo;
    doc.LetRing[t] = track.let_ring;
    doc.BlankTop[t] = track.blank_top;
    doc.BlankBottom[t] = track.blank_bottom;
    doc.Tuning[t] = track.tuning;
    doc.Capo[t] = track.capo;
  }
  doc.Title = song.title;
  doc.Author = song.author;
  doc.Comments = song.comments;
  doc.ColumnFlags = song.column_flags;

  doc.TrackCount = static_cast<int16_t>(loaded);
  for (int t = 1; t <= loaded; ++t) {
    const std::vector<TTabCell>& cells = song.tracks[t].cells;
    // A track whose cell vector is empty or short copies only what it has, and a longer one stops
    // at ColumnLimit.
    std::copy_n(cells.begin(), std::min<size_t>(cells.size(), ColumnLimit), doc.Cells[t]->begin());
  }
  doc.Modified = false;

  ApplyResult result{loaded, {}};
  if (loaded < n) result.message = platform::UserMessage::Warning(kNotEnoughMemoryToLoadMessage);
  return result;
}
