// Feeds arbitrary bytes as the score of a Guitar Pro 6-8 file (score.gpif)
// to its reader, and what it reads to the mapping onto Kordex's grid. Beyond
// not crashing, hanging or growing without bound, an imported song must hold
// only what the document allows and load into a document whole.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/gp_import.h"
#include "files/gp_xml_reader.h"
#include "fuzz_editor.h"
#include "imported_song_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> xml(data, data + size);
  const files::gp::ReadResult read = files::gp::ReadGpif(xml, 7);
  if (read.status != files::gp::ReadStatus::kRead) return 0;
  const files::GuitarProImportResult result = files::MapGuitarProSong(read.song, "FUZZ.GP");
  if (!result.import.imported) return 0;
  if (!kordex_fuzz::Sound(result.import.song)) std::abort();
  if (ApplyLoadedSong(FuzzEditor(), result.import.song).loaded_tracks !=
      result.import.song.track_count) {
    std::abort();
  }
  return 0;
}
