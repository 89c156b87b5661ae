// A zip archive written in memory: entries stored or deflated (zlib's raw
// deflate), their CRC-32s, the central directory. Enough for the MusicXML
// container (.mxl), whose first entry must be stored. No ZIP64: an archive
// whose sizes or offsets pass 4 GiB is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct ZipEntry {
  std::string name;  // the path inside the archive, "/" between folders
  std::string_view data;
  bool deflate = true;  // false: stored as it is
};

// The archive's bytes with the entries in the order given; every entry dated
// 1 January 1980, so the same entries always give the same bytes. Nothing
// when zlib fails or the archive would need ZIP64.
std::optional<std::vector<uint8_t>> WriteZip(std::span<const ZipEntry> entries);

}  // namespace files
