// The zip layout: a local header and the data of each entry, then the
// central directory with one record an entry, then its end record.
#include "files/zip_writer.h"

#include <zlib.h>

#include <limits>

namespace files {
namespace {

// Builds a whole zip archive in one byte vector. WriteZip appends a header, name and data for each
// entry and keeps an EntryRecord of what it wrote; a second pass turns those records into the
// central directory, and the end record closes the archive. Put16 and Put32 do the number writing,
// and PutHeaderFields serves both kinds of header. Offsets are simply the vector's size at the
// time, so the order of the appends is what makes them right.
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint16_t kVersionNeeded = 20;  // deflate
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01

// Low byte first; bits above the sixteenth are dropped, so callers check the range beforehand.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::optional<std::vector<uint8_t>> Deflate(std::string_view data) {
  z_stream stream{};
  // Negative window bits give raw deflate, without the zlib header and trailer that a zip entry
  // must not have.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return std::nullopt;
  }
  // deflateBound needs the initialised stream. Its worst-case size lets the single Z_FINISH call
  // below complete without a loop for more output.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

// What the central directory repeats of an entry's local header.
struct EntryRecord {
  uint16_t method;
  uint32_t crc;
  uint32_t compressed_size;
  uint32_t size;
  uint32_t offset;
};

// These 26 bytes are the same in both headers. With what WriteZip puts around them, a local header
// comes to 4 + 26 = 30 bytes and a central one to 4 + 2 + 26 + 14 = 46, names not counted.
void PutHeaderFields(std::vector<uint8_t>& out, const EntryRecord& record, size_t name_size) {
  Put16(out, kVersionNeeded);
  Put16(out, 0);  // flags
  Put16(out, record.method);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, record.crc);
  Put32(out, record.compressed_size);
  Put32(out, record.size);
  Put16(out, static_cast<uint32_t>(name_size));
  Put16(out, 0);  // extra field length
}

// Strictly less, because 0xFFFFFFFF in a size or offset field is the ZIP64 marker.
bool Fits32(uint64_t value) {
  return value < std::numeric_limits<uint32_t>::max();
}

}  // namespace

std::optional<std::vector<uint8_t>> WriteZip(std::span<const ZipEntry> entries) {
  std::vector<uint8_t> out;
  std::vector<EntryRecord> records;
  for (const ZipEntry& entry : entries) {
    if (!Fits32(entry.data.size()) || !Fits32(out.size()) || entry.name.size() > 0xFFFF) {
      return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> packed;
    if (entry.deflate) {
      packed = Deflate(entry.data);
      if (!packed) return std::nullopt;
    }
    const uint32_t crc = static_cast<uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(entry.data.data()), entry.data.size()));
    // Must be filled before the local header is appended: out.size() is then the offset where that
    // header starts. The checksum and size are of the data before deflating.
    const EntryRecord record{entry.deflate ? kMethodDeflated : kMethodStored, crc,
                             static_cast<uint32_t>(packed ? packed->size() : entry.data.size()),
                             static_cast<uint32_t>(entry.data.size()),
                             static_cast<uint32_t>(out.size())};
    Put32(out, kLocalHeaderSignature);
    PutHeaderFields(out, record, entry.name.size());
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    if (packed) {
      out.insert(out.end(), packed->begin(), packed->end());
    } else {
      out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    records.push_back(record);
  }
  const uint64_t directory_offset = out.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    Put32(out, kCentralHeaderSignature);
    Put16(out, kVersionNeeded);  // made by: MS-DOS attributes, version 2.0
    PutHeaderFields(out, records[i], entries[i].name.size());
    Put16(out, 0);  // comment length
    Put16(out, 0);  // disk number
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, records[i].offset);
    out.insert(out.end(), entries[i].name.begin(), entries[i].name.end());
  }
  const uint64_t directory_size = out.size() - directory_offset;
  // The directory's offset and size can't exceed out.size(), so one test covers both. It also
  // catches packed data too long for its 32-bit field, as those bytes are in out too.
  if (!Fits32(out.size()) || entries.size() > 0xFFFF) return std::nullopt;
  Put32(out, kEndSignature);
  Put16(out, 0);  // this disk
  Put16(out, 0);  // the directory's disk
  // Written twice: the entries on this disk, then those in the whole archive.
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(directory_size));
  Put32(out, static_cast<uint32_t>(directory_offset));
  Put16(out, 0);  // comment length
  return out;
}

}  // namespace files
