// Feeds arbitrary bytes to the two containers of Guitar Pro 6-8 scores: the
// .gpx container (its compressed stream and file table) and the zip archive
// of a .gp file. Beyond not crashing, hanging or growing without bound, what
// they give must stay within the limit they were given.
#include <cstdint>
#include <cstdlib>

#include "files/gpx_container.h"
#include "files/zip_reader.h"

namespace {

// Small, so that lying sizes meet the limit often.
constexpr size_t kLimit = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const files::GpxRead gpx = files::ReadGpx(bytes, kLimit);
  size_t total = 0;
  for (const files::GpxFile& file : gpx.files) total += file.data.size();
  if (total > kLimit) std::abort();
  if (gpx.status == files::GpxStatus::kRead && !files::LooksLikeGpx(bytes)) std::abort();
  const files::ZipEntryRead zip = files::ReadZipEntry(bytes, "Content/score.gpif", kLimit);
  if (zip.data.size() > kLimit) std::abort();
  if (zip.status != files::ZipStatus::kRead && !zip.data.empty()) std::abort();
  return 0;
}
