// The compressed stream is read bit by bit, the highest bit of each byte
// first. A 0 bit starts a literal run: a 2-bit count, then that many bytes of
// 8 bits. A 1 bit starts a back reference: a 4-bit width w, then an offset
// and a length of w bits each (both with their lowest bit first); it copies
// that many bytes (at most the offset) from that far back in the output.
// Inside the expanded file system, after its magic, sector 1 on holds the
// file entries: a type (2 for a file), the name (127 bytes), the file's size
// at 0x8C and, from 0x94 on, the numbers of the sectors holding its data,
// ended by 0.
#include "files/gpx_container.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace files {
namespace {

constexpr std::string_view kCompressedMagic = "BCFZ";
constexpr std::string_view kFileSystemMagic = "BCFS";
constexpr size_t kHeaderSize = 8;  // the magic and the expanded length
constexpr size_t kSectorSize = 0x1000;
constexpr uint32_t kFileEntry = 2;
constexpr size_t kNameOffset = 4;
constexpr size_t kNameField = 127;
constexpr size_t kSizeOffset = 0x8C;
constexpr size_t kBlocksOffset = 0x94;
// The most a back reference can produce for each bit it takes: 32,767 bytes
// for its 35 bits.
constexpr uint64_t kMostBytesPerBit = 937;

bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                               static_cast<uint32_t>(bytes[at + 3]) << 24);
}

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t BitsLeft() const { return bytes_.size() * 8 - at_; }

  // count bits, the first read the highest; nothing once the bits run out.
  std::optional<uint32_t> Bits(int count) {
    if (BitsLeft() < static_cast<uint64_t>(count)) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 1 | Bit();
    return value;
  }

  // count bits, the first read the lowest.
  std::optional<uint32_t> BitsLowFirst(int count) {
    if (BitsLeft() < static_cast<uint64_t>(count)) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= Bit() << i;
    return value;
  }

 private:
  uint32_t Bit() {
    const uint32_t bit = bytes_[at_ / 8] >> (7 - at_ % 8) & 1;
    ++at_;
    return bit;
  }

  std::span<const uint8_t> bytes_;
  uint64_t at_ = 0;
};

// Appends one back reference's bytes; false when it points before the start.
bool CopyBack(std::vector<uint8_t>& out, uint32_t offset, uint32_t length, size_t expected) {
  if (offset == 0 || offset > out.size()) return false;
  const size_t from = out.size() - offset;
  const size_t count = std::min<size_t>({offset, length, expected - out.size()});
  for (size_t i = 0; i < count; ++i) out.push_back(out[from + i]);
  return true;
}

bool ReadLiterals(BitReader& bits, std::vector<uint8_t>& out, size_t expected) {
  const std::optional<uint32_t> count = bits.BitsLowFirst(2);
  if (!count) return false;
  for (uint32_t i = 0; i < *count; ++i) {
    const std::optional<uint32_t> byte = bits.Bits(8);
    if (!byte) return false;
    if (out.size() < expected) out.push_back(static_cast<uint8_t>(*byte));
  }
  return true;
}

GpxStatus Decompress(std::span<const uint8_t> container, size_t limit, std::vector<uint8_t>& out) {
  if (container.size() < kHeaderSize) return GpxStatus::kDamaged;
  const uint64_t expected = Read32(container, 4);
  BitReader bits(container.subspan(kHeaderSize));
  if (expected > limit) return GpxStatus::kTooLarge;
  if (expected > bits.BitsLeft() * kMostBytesPerBit) return GpxStatus::kDamaged;
  out.reserve(static_cast<size_t>(expected));
  while (out.size() < expected) {
    const std::optional<uint32_t> flag = bits.Bits(1);
    if (!flag) return GpxStatus::kDamaged;
    if (*flag == 0) {
      if (!ReadLiterals(bits, out, static_cast<size_t>(expected))) return GpxStatus::kDamaged;
      continue;
    }
    const std::optional<uint32_t> width = bits.Bits(4);
    if (!width) return GpxStatus::kDamaged;
    const std::optional<uint32_t> offset = bits.BitsLowFirst(static_cast<int>(*width));
    const std::optional<uint32_t> length = bits.BitsLowFirst(static_cast<int>(*width));
    if (!offset || !length || !CopyBack(out, *offset, *length, static_cast<size_t>(expected))) {
      return GpxStatus::kDamaged;
    }
  }
  return GpxStatus::kRead;
}

struct Entry {
  size_t at = 0;  // the entry's sector in the file system
  std::string name;
  uint64_t size = 0;
};

// The file entries of a file system (its bytes after the magic).
std::vector<Entry> Entries(std::span<const uint8_t> system) {
  std::vector<Entry> entries;
  for (size_t at = kSectorSize; at + kBlocksOffset <= system.size(); at += kSectorSize) {
    if (Read32(system, at) != kFileEntry) continue;
    const char* name = reinterpret_cast<const char*>(system.data() + at + kNameOffset);
    entries.push_back(
        {at, std::string(name, strnlen(name, kNameField)), Read32(system, at + kSizeOffset)});
  }
  return entries;
}

// The entry's data gathered from its sectors.
GpxStatus Gather(std::span<const uint8_t> system, const Entry& entry, size_t limit,
                 std::vector<uint8_t>& data) {
  if (entry.size > limit) return GpxStatus::kTooLarge;
  data.reserve(static_cast<size_t>(entry.size));
  for (size_t at = entry.at + kBlocksOffset; data.size() < entry.size; at += 4) {
    if (at + 4 > system.size()) return GpxStatus::kDamaged;
    const uint64_t sector = Read32(system, at);
    const uint64_t start = sector * kSectorSize;
    if (sector == 0 || start >= system.size()) return GpxStatus::kDamaged;
    const size_t count = std::min<size_t>({kSectorSize, system.size() - static_cast<size_t>(start),
                                           static_cast<size_t>(entry.size) - data.size()});
    data.insert(data.end(), system.begin() + static_cast<ptrdiff_t>(start),
                system.begin() + static_cast<ptrdiff_t>(start + count));
  }
  return GpxStatus::kRead;
}

}  // namespace

bool LooksLikeGpx(std::span<const uint8_t> bytes) {
  return StartsWith(bytes, kCompressedMagic) || StartsWith(bytes, kFileSystemMagic);
}

GpxImage ExpandGpx(std::span<const uint8_t> container, size_t limit) {
  GpxImage image;
  if (StartsWith(container, kFileSystemMagic)) {
    if (container.size() > limit) return {GpxStatus::kTooLarge, {}};
    image.bytes.assign(container.begin(), container.end());
  } else if (StartsWith(container, kCompressedMagic)) {
    const GpxStatus status = Decompress(container, limit, image.bytes);
    if (status != GpxStatus::kRead) return {status, {}};
    if (!StartsWith(image.bytes, kFileSystemMagic)) return {GpxStatus::kDamaged, {}};
  } else {
    return {GpxStatus::kNotGpx, {}};
  }
  image.status = GpxStatus::kRead;
  return image;
}

GpxRead ReadGpx(std::span<const uint8_t> container, size_t limit) {
  const GpxImage image = ExpandGpx(container, limit);
  if (image.status != GpxStatus::kRead) return {image.status, {}};
  const std::span<const uint8_t> system = std::span(image.bytes).subspan(kFileSystemMagic.size());
  GpxRead read{GpxStatus::kRead, {}};
  size_t total = 0;
  for (const Entry& entry : Entries(system)) {
    GpxFile file{entry.name, {}};
    // Entries may share sectors: all files together stay within the limit.
    const GpxStatus status = Gather(system, entry, limit - total, file.data);
    if (status != GpxStatus::kRead) return {status, {}};
    total += file.data.size();
    read.files.push_back(std::move(file));
  }
  return read;
}

GpxFileRead ReadGpxFile(std::span<const uint8_t> container, std::string_view name, size_t limit) {
  const GpxImage image = ExpandGpx(container, limit);
  if (image.status != GpxStatus::kRead) return {image.status, {}};
  const std::span<const uint8_t> system = std::span(image.bytes).subspan(kFileSystemMagic.size());
  for (const Entry& entry : Entries(system)) {
    if (entry.name != name) continue;
    GpxFileRead read{GpxStatus::kRead, {}};
    const GpxStatus status = Gather(system, entry, limit, read.data);
    if (status != GpxStatus::kRead) return {status, {}};
    return read;
  }
  return {GpxStatus::kNoFile, {}};
}

}  // namespace files
