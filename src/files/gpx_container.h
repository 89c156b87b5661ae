// The container of a Guitar Pro 6 file (.gpx): a small file system of
// 4,096-byte sectors ("BCFS"), usually compressed as a whole ("BCFZ") by a
// bit-level LZ-style stream of literal runs and back references. The score,
// an XML document, is its file "score.gpif". Every size the container states
// is checked before it is believed: a stated length beyond the limit, or
// beyond what the compressed bits can produce, is refused at once; a back
// reference before the start, a block outside the file system, a file longer
// than its blocks, a stream cut short are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/zip_reader.h"

namespace files {

enum class GpxStatus {
  kRead,
  kNotGpx,    // neither "BCFZ" nor "BCFS"
  kDamaged,   // cut short, or a size, offset or block that lies
  kTooLarge,  // expands beyond the limit
  kNoFile,    // no file of that name in the container
};

struct GpxFile {
  std::string name;
  std::vector<uint8_t> data;
};

struct GpxRead {
  GpxStatus status = GpxStatus::kNotGpx;
  std::vector<GpxFile> files;  // in the order of their entries
};

// Whether bytes start with one of the container's two magic texts.
bool LooksLikeGpx(std::span<const uint8_t> bytes);

// The file system's bytes (starting "BCFS") from a compressed "BCFZ"
// container; an uncompressed one is returned as it is.
struct GpxImage {
  GpxStatus status = GpxStatus::kNotGpx;
  std::vector<uint8_t> bytes;
};
GpxImage ExpandGpx(std::span<const uint8_t> container, size_t limit = kMaxExpandedBytes);

// Every file of the container.
GpxRead ReadGpx(std::span<const uint8_t> container, size_t limit = kMaxExpandedBytes);

// The one file named name (its bytes in data), or kNoFile.
struct GpxFileRead {
  GpxStatus status = GpxStatus::kNotGpx;
  std::vector<uint8_t> data;
};
GpxFileRead ReadGpxFile(std::span<const uint8_t> container, std::string_view name,
                        size_t limit = kMaxExpandedBytes);

}  // namespace files
