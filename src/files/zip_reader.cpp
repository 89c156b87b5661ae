// The archive is read from its end: the end record points at the central
// directory, whose records name the entries and give their sizes; an entry's
// local header only tells how far its data lies past it.
#include "files/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace files {
namespace {

// Looks up one entry by its exact name and hands back its expanded bytes once their checksum
// agrees. ReadZipEntry gets the entry's directory record from FindEntry, which reaches the
// directory through FindEndRecord; it then tests flags and sizes, steps over the local header and
// copies or inflates the data. Read16 and Read32 don't test their range, so each caller checks
// bounds first. Nothing is kept between calls, and a failure comes back as a status with empty
// data.
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kLongestComment = 0xFFFF;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kFlagEncrypted = 0x0001;
// Deflate expands at most about 1,032 to 1; a size claimed beyond that lies.
constexpr uint64_t kDeflateMostRatio = 1032;
constexpr uint64_t kDeflateSlack = 1024;

uint32_t Read16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

// Low byte first: 50 4B 03 04 gives the halves 0x4B50 and 0x0403, together 0x04034B50.
uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

// Goes backwards because a comment of up to 65,535 bytes may follow the record's fixed 22. The
// loop compares before it decrements, so it visits last down to first, both included; an archive
// of 22 bytes gets one look, at 0.
std::optional<size_t> FindEndRecord(std::span<const uint8_t> bytes) {
  if (bytes.size() < kEndRecordSize) return std::nullopt;
  const size_t last = bytes.size() - kEndRecordSize;
  const size_t first = last > kLongestComment ? last - kLongestComment : 0;
  for (size_t at = last + 1; at-- > first;) {
    if (Read32(bytes, at) == kEndSignature) return at;
  }
  return std::nullopt;
}

// What the central directory says of the entry sought.
struct EntryRecord {
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t compressed_size = 0;
  uint64_t size = 0;
  uint64_t local_offset = 0;
};

struct Lookup {
  ZipStatus status = ZipStatus::kNoEntry;
  EntryRecord record;
};

Lookup FindEntry(std::span<const uint8_t> bytes, std::string_view name) {
  const std::optional<size_t> end = FindEndRecord(bytes);
  if (!end) return {ZipStatus::kNotZip, {}};
  const uint32_t count = Read16(bytes, *end + 10);
  const uint64_t directory_size = Read32(bytes, *end + 12);
  const uint64_t directory_offset = Read32(bytes, *end + 16);
  // These values mark a ZIP64 archive. The test stands before the bounds check, which would call
  // an offset of 0xFFFFFFFF damage.
  if (count == 0xFFFF || directory_offset == 0xFFFFFFFF) return {ZipStatus::kEncrypted, {}};
  // Added in 64 bits, so two large 32-bit values can't wrap round to a small sum and pass.
  if (directory_offset + directory_size > *end) return {ZipStatus::kDamaged, {}};
  size_t at = static_cast<size_t>(directory_offset);
  const size_t directory_end = static_cast<size_t>(directory_offset + directory_size);
  for (uint32_t i = 0; i < count; ++i) {
    // The size test must come first: it keeps the signature and the fixed fields read below inside
    // the directory.
    if (at + kCentralHeaderSize > directory_end || Read32(bytes, at) != kCentralHeaderSignature) {
      return {ZipStatus::kDamaged, {}};
    }
    const size_t name_size = Read16(bytes, at + 28);
    const size_t record_size =
        kCentralHeaderSize + name_size + Read16(bytes, at + 30) + Read16(bytes, at + 32);
    if (at + record_size > directory_end) return {ZipStatus::kDamaged, {}};
    const std::string_view entry_name(reinterpret_cast<const char*>(bytes.data() + at + 46),
                                      name_size);
    // The first record of that name wins. kRead says only that the entry was found; its data is
    // still untested.
    if (entry_name == name) {
      EntryRecord record{static_cast<uint16_t>(Read16(bytes, at + 8)),
                         static_cast<uint16_t>(Read16(bytes, at + 10)),
                         Read32(bytes, at + 16),
                         Read32(bytes, at + 20),
                         Read32(bytes, at + 24),
                         Read32(bytes, at + 42)};
      return {ZipStatus::kRead, record};
    }
    at += record_size;
  }
  return {ZipStatus::kNoEntry, {}};
}

// Inflates into exactly size bytes; room for one byte more shows a stream
// that would go on past the stated size.
bool Inflate(std::span<const uint8_t> packed, std::vector<uint8_t>& out, size_t size) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  // The sum fits uInt because ReadZipEntry has turned away a size of 0xFFFFFFFF. With size 10, a
  // stream of 11 bytes ends but produced is 11, and a longer one never reaches Z_STREAM_END, so
  // both fail. The spare byte also gives zlib a real buffer when size is 0.
  out.resize(size + 1);
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const uint64_t produced = stream.total_out;
  inflateEnd(&stream);
  out.resize(static_cast<size_t>(produced));
  return status == Z_STREAM_END && produced == size;
}

}  // namespace

bool LooksLikeZip(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && Read32(bytes, 0) == kLocalHeaderSignature;
}

ZipEntryRead ReadZipEntry(std::span<const uint8_t> archive, std::string_view name, size_t limit) {
  const Lookup lookup = FindEntry(archive, name);
  if (lookup.status != ZipStatus::kRead) return {lookup.status, {}};
  const EntryRecord& entry = lookup.record;
  if ((entry.flags & kFlagEncrypted) != 0 ||
      (entry.method != kMethodStored && entry.method != kMethodDeflated) ||
      entry.size == 0xFFFFFFFF || entry.compressed_size == 0xFFFFFFFF) {
    return {ZipStatus::kEncrypted, {}};
  }
  if (entry.size > limit) return {ZipStatus::kTooLarge, {}};
  const bool stored = entry.method == kMethodStored;
  // Tested before any buffer is made: 100 deflated bytes may claim at most 100 * 1,032 + 1,024 =
  // 104,224, while stored data must have equal sizes.
  if (stored ? entry.size != entry.compressed_size
             : entry.size > entry.compressed_size * kDeflateMostRatio + kDeflateSlack) {
    return {ZipStatus::kDamaged, {}};
  }
  const uint64_t local = entry.local_offset;
  if (local + kLocalHeaderSize > archive.size() ||
      Read32(archive, static_cast<size_t>(local)) != kLocalHeaderSignature) {
    return {ZipStatus::kDamaged, {}};
  }
  // The name and extra field lengths are taken from the local header, since its extra field may
  // differ in length from the directory's.
  const uint64_t data_offset = local + kLocalHeaderSize +
                               Read16(archive, static_cast<size_t>(local + 26)) +
                               Read16(archive, static_cast<size_t>(local + 28));
  if (data_offset + entry.compressed_size > archive.size()) return {ZipStatus::kDamaged, {}};
  const std::span<const uint8_t> packed =
      archive.subspan(static_cast<size_t>(data_offset), static_cast<size_t>(entry.compressed_size));
  ZipEntryRead read{ZipStatus::kRead, {}};
  if (stored) {
    read.data.assign(packed.begin(), packed.end());
  } else if (!Inflate(packed, read.data, static_cast<size_t>(entry.size))) {
    return {ZipStatus::kDamaged, {}};
  }
  // The checksum is of the expanded bytes, so one test serves stored and deflated entries alike.
  if (crc32_z(0, read.data.data(), read.data.size()) != entry.crc) {
    return {ZipStatus::kDamaged, {}};
  }
  return read;
}

}  // namespace files
