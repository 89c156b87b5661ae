// Feeds arbitrary bytes to the MIDI import. Beyond not crashing or hanging,
// only what starts as a MIDI file may import, the candidates listed must
// agree with the tracks imported, and an imported song must hold only what
// the document allows and load into a document whole.
#include <cstdint>
#include <cstdlib>

#include "document/model/tab_document.h"
#include "files/kdx_song.h"
#include "files/midi_file_reader.h"
#include "files/midi_import.h"

namespace {

TabDocument& Editor() {
  static TabDocument* doc = [] {
    auto* fresh = new TabDocument;
    InitFreshDocument(*fresh);
    return fresh;
  }();
  return *doc;
}

bool Sound(const LoadedSong& song) {
  if (song.track_count < 1 || song.track_count > MaxTracks) return false;
  if (song.tempo < 30 || song.tempo > 250) return false;
  for (int c = 1; c <= ColumnLimit; ++c) {
    if (song.column_flags[c] != cfNone && song.column_flags[c] != cfBarLine) return false;
  }
  for (int t = 1; t <= song.track_count; ++t) {
    const LoadedTrack& track = song.tracks[t];
    if (track.strings < 4 || track.strings > 6 || track.instrument > 127) return false;
    if (track.cells.size() != static_cast<size_t>(ColumnLimit)) return false;
    for (const TTabCell& cell : track.cells) {
      for (const uint8_t fret : cell.Fret) {
        if (fret != 0 && (fret < kFretBase || fret > kFretBase + 24)) return false;
      }
      if (cell.TrackEffect == 'T' && (cell.TrackEffectValue < 30 || cell.TrackEffectValue > 250)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const files::TextImportResult result = files::ImportMidi({data, size}, "FUZZ.MID");
  if (result.imported && !files::LooksLikeMidi({data, size})) std::abort();
  const files::MidiTrackListing listing = files::ListMidiTracks({data, size}, "FUZZ.MID");
  if (listing.read != result.imported) std::abort();
  if (!result.imported) return 0;
  const size_t expected_tracks =
      listing.candidates.empty() ? 1 : std::min<size_t>(listing.candidates.size(), 4);
  if (static_cast<size_t>(result.song.track_count) != expected_tracks) std::abort();
  if (!Sound(result.song)) std::abort();
  if (ApplyLoadedSong(Editor(), result.song).loaded_tracks != result.song.track_count) {
    std::abort();
  }
  return 0;
}
