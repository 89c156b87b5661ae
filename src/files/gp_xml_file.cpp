/*
 * Tells the two containers apart by their leading bytes, takes the score out and passes its bytes
 * to ReadGpif with 6 or 7 as the version. A failed extraction ends here with an empty song; after
 * it, the status is ReadGpif's own.
 */
#include "files/gp_xml_file.h"

#include "files/gp_xml_reader.h"
#include "files/gpx_container.h"
#include "files/zip_reader.h"

namespace files::gp {
namespace {

constexpr const char* kArchivedScore = "Content/score.gpif";
constexpr const char* kContainedScore = "score.gpif";
constexpr int kContainerVersion = 6;
constexpr int kArchiveVersion = 7;

}  // namespace

bool LooksLikeGuitarProXml(std::span<const uint8_t> bytes) {
  return LooksLikeGpx(bytes) || LooksLikeZip(bytes);
}

ReadResult ReadGuitarProXml(std::span<const uint8_t> bytes) {
  if (LooksLikeGpx(bytes)) {
    GpxFileRead score = ReadGpxFile(bytes, kContainedScore);
    // A missing score is damage here, unlike in a zip: the magic already marks the container,
    // while a zip may hold anything.
    if (score.status != GpxStatus::kRead) return {ReadStatus::kDamaged, {}};
    return ReadGpif(score.data, kContainerVersion);
  }
  if (LooksLikeZip(bytes)) {
    ZipEntryRead score = ReadZipEntry(bytes, kArchivedScore);
    // A sound archive without a score is some other zip file.
    if (score.status == ZipStatus::kNoEntry) return {ReadStatus::kNotGuitarPro, {}};
    if (score.status != ZipStatus::kRead) return {ReadStatus::kDamaged, {}};
    return ReadGpif(score.data, kArchiveVersion);
  }
  return {ReadStatus::kNotGuitarPro, {}};
}

}  // namespace files::gp
