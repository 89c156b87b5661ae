// Feeds arbitrary bytes to the text tab reader. Beyond not crashing or
// hanging, an imported song must hold only what the document allows, load
// into a document whole, agree with the detector, and export to a text that
// imports again with the same tracks and strings (no line of the export taken
// for text).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/model/tab_document.h"
#include "files/kdx_song.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "fuzz_editor.h"

namespace {

bool Sound(const LoadedSong& song) {
  if (song.track_count < 1 || song.track_count > MaxTracks || song.title.size() > 63) return false;
  for (int c = 1; c <= ColumnLimit; ++c) {
    const uint8_t kind = FlagKind(song.column_flags[c]);
    if (kind > cfStaffBreak) return false;
    if (kind != cfRepeat && (song.column_flags[c] >> 4) != 0) return false;
    if (kind == cfRepeat && (song.column_flags[c] >> 4) == 0) return false;
  }
  for (int t = 1; t <= song.track_count; ++t) {
    const LoadedTrack& track = song.tracks[t];
    if (track.strings < 4 || track.strings > 6) return false;
    if (track.cells.size() != static_cast<size_t>(ColumnLimit)) return false;
    // Only the columns up to the last one in use are looked at, which keeps
    // the target fast; memcmp finds that column without a traced compare per byte.
    static const TTabCell kEmpty{};
    size_t used = track.cells.size();
    while (used > 0 && std::memcmp(&track.cells[used - 1], &kEmpty, sizeof kEmpty) == 0) --used;
    for (size_t c = 0; c < used; ++c) {
      const TTabCell& cell = track.cells[c];
      for (uint8_t fret : cell.Fret) {
        if (fret != 0 && fret != kFretMuted && fret != kFretStop &&
            (fret < kFretBase || fret > kFretBase + 24)) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const files::TextImportResult result = files::ImportTextTab({data, size}, "FUZZ.TAB");
  if (files::LooksLikeTextTab({data, size}) != result.imported) std::abort();
  if (!result.imported) return 0;
  if (!Sound(result.song)) std::abort();

  TabDocument& doc = FuzzEditor();
  if (ApplyLoadedSong(doc, result.song).loaded_tracks != result.song.track_count) std::abort();

  files::MemorySink sink;
  if (!files::RenderTextTablature(doc, files::DefaultExportSettings(false), false, "FUZZ.TAB",
                                  sink)) {
    std::abort();
  }
  const std::string text = sink.Text();
  const files::TextImportResult again = files::ImportTextTab(
      {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "FUZZ.TAB");
  if (!again.imported || !Sound(again.song)) std::abort();
  if (again.song.track_count != doc.TrackCount) std::abort();
  for (int t = 1; t <= doc.TrackCount; ++t) {
    if (again.song.tracks[t].strings != doc.Strings[t]) std::abort();
  }
  return 0;
}
