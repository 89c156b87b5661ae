// Feeds arbitrary bytes to the Guitar Pro import (3-5 files, .gpx and .gp). Beyond not crashing,
// hanging or growing without bound, an imported song must hold only what
// the document allows and load into a document whole, and the detector
// must agree with the reader on what is a Guitar Pro file.
#include <cstdint>
#include <cstdlib>

#include "files/gp_import.h"
#include "fuzz_editor.h"
#include "imported_song_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const files::GuitarProImportResult result = files::ImportGuitarPro({data, size}, "FUZZ.GP5");
  if (result.import.imported && !files::LooksLikeGuitarProFile({data, size})) std::abort();
  if (!result.import.imported) return 0;
  if (!kordex_fuzz::Sound(result.import.song)) std::abort();
  if (ApplyLoadedSong(FuzzEditor(), result.import.song).loaded_tracks !=
      result.import.song.track_count) {
    std::abort();
  }
  return 0;
}
