// Reading one entry of a zip archive held in memory (the .gp file of Guitar
// Pro 7 and 8 is one, its score in Content/score.gpif): the central
// directory, stored and deflated entries (zlib's raw inflate), their CRC-32s.
// Every size the archive states is checked before anything is expanded: an
// entry larger than the limit, or one that claims more than its compressed
// bytes can hold, is refused at once, and inflating stops one byte past the
// stated size, so a zip bomb never grows beyond the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace files {

// The largest entry expanded (far beyond any score).
inline constexpr size_t kMaxExpandedBytes = 64u * 1024 * 1024;

enum class ZipStatus {
  kRead,
  kNotZip,     // no end record of the central directory
  kNoEntry,    // no entry of that name
  kDamaged,    // cut short, a size or checksum that lies, bad compressed data
  kTooLarge,   // the entry expands beyond the limit
  kEncrypted,  // or compressed with another method than store and deflate, or ZIP64
};

struct ZipEntryRead {
  ZipStatus status = ZipStatus::kNotZip;
  std::vector<uint8_t> data;  // the entry's bytes when read
};

// Whether bytes start like a zip archive (a local header).
bool LooksLikeZip(std::span<const uint8_t> bytes);

// The entry whose name is exactly name, expanded; limit bounds its size.
ZipEntryRead ReadZipEntry(std::span<const uint8_t> archive, std::string_view name,
                          size_t limit = kMaxExpandedBytes);

}  // namespace files
