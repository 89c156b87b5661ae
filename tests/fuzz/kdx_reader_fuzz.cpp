// Feeds arbitrary bytes to the document file reader. Beyond not crashing, a
// file the reader accepts must load into a document, and that document must
// save and load back to the same song.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/model/tab_document.h"
#include "files/kdx_format.h"
#include "files/kdx_song.h"
#include "fuzz_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DecodeResult decoded = DecodeDocument({data, size});
  if (decoded.status != DecodeStatus::Ok) return 0;

  TabDocument& doc = FuzzEditor();
  const ApplyResult applied = ApplyLoadedSong(doc, decoded.song);
  if (applied.loaded_tracks != decoded.song.track_count) std::abort();

  const std::vector<uint8_t> saved = EncodeDocument(doc);
  const DecodeResult reread = DecodeDocument(saved);
  if (reread.status != DecodeStatus::Ok) std::abort();
  // The version code follows the song's features, not the file it came from.
  LoadedSong expected = decoded.song;
  expected.version_code = reread.song.version_code;
  if (!(reread.song == expected)) std::abort();

  ApplyLoadedSong(doc, reread.song);
  if (EncodeDocument(doc) != saved) std::abort();
  return 0;
}
