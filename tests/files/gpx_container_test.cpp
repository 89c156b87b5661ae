// The Guitar Pro 6 container: the committed fixture (written by
// tests/files/gp/make-gpx, with literal runs and back references), streams
// built bit by bit here, and the refusals of lying sizes, offsets and blocks
// and of containers cut short.
#include "files/gpx_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gp_test_song.h"

namespace {

using files::GpxStatus;

// Bits as the container's stream holds them, the highest bit of each byte
// first.
class Bits {
 public:
  // Takes the lowest count bits of value from bit count - 1 down to bit 0, so HighFirst(3, 4) adds
  // 0011. Bits above count are dropped without notice.
  Bits& HighFirst(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) Push(value >> i & 1);
    return *this;
  }
  // The mirror of HighFirst: bit 0 goes first, so LowFirst(4, 3) adds 001. The stream mixes both
  // orders, and a field written in the wrong one still has the right length but another value.
  Bits& LowFirst(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Push(value >> i & 1);
    return *this;
  }
  // A run is a 0 bit, a two-bit count with its low bit first, then whole bytes. Two bits count to
  // 3 at most, so text must have no more than three characters; that is why "BCFS" is always
  // written as "BCF" and "S".
  Bits& Literals(std::string_view text) {
    HighFirst(0, 1).LowFirst(static_cast<uint32_t>(text.size()), 2);
    for (const char c : text) HighFirst(static_cast<uint8_t>(c), 8);
    return *this;
  }
  // A reference is a 1 bit, four bits giving the width, then offset and length in that width.
  // Back(4, 4, 3) adds 1 0011 001 001. Both numbers must be below 2 to the power of width, so 7 is
  // the largest for width 3.
  Bits& Back(uint32_t offset, uint32_t length, int width) {
    return HighFirst(1, 1)
        .HighFirst(static_cast<uint32_t>(width), 4)
        .LowFirst(offset, width)
        .LowFirst(length, width);
  }
  // "BCFZ", the expanded length, the stream.
  std::vector<uint8_t> Container(uint32_t expanded) const {
    std::vector<uint8_t> out = {'B', 'C', 'F', 'Z'};
    // The length is little-endian and comes from the caller, not from the bits, so a test can
    // state a length that the stream does not have.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(expanded >> (8 * i)));
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
  }

 private:
  void Push(uint32_t bit) {
    // A new byte starts as zero whenever the last one is full. This keeps back() valid on the
    // first bit and pads an unfinished last byte with zeros.
    if (count_ % 8 == 0) bytes_.push_back(0);
    bytes_.back() |= static_cast<uint8_t>(bit << (7 - count_ % 8));
    ++count_;
  }
  std::vector<uint8_t> bytes_;
  size_t count_ = 0;
};

std::string AsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// An uncompressed file system: entry sectors (from sector 1) stating size
// and pointing at the given sectors, then two data sectors of "a".
std::vector<uint8_t> FileSystem(uint32_t size, std::vector<uint32_t> blocks, int entries = 1) {
  // Sector n starts at 4 + 0x1000 * n, after the four magic bytes. Sector 0 stays zero, the
  // entries follow, and the data comes last: sectors 2 and 3 with one entry, 6 and 7 with five.
  std::vector<uint8_t> image(4 + 0x1000 * static_cast<size_t>(1 + entries + 2), 0);
  std::memcpy(image.data(), "BCFS", 4);
  for (int e = 0; e < entries; ++e) {
    uint8_t* entry = image.data() + 4 + 0x1000 * static_cast<size_t>(1 + e);
    entry[0] = 2;
    // Ten characters without a terminator; the zeros already in the image end the name. The size
    // and the block numbers likewise lie at fixed places in the entry's sector.
    std::memcpy(entry + 4, "score.gpif", 10);
    std::memcpy(entry + 0x8C, &size, 4);
    for (size_t k = 0; k < blocks.size(); ++k) std::memcpy(entry + 0x94 + 4 * k, &blocks[k], 4);
  }
  std::memset(image.data() + 4 + 0x1000 * static_cast<size_t>(1 + entries), 'a', 0x2000);
  return image;
}

TEST(GpxContainer, ReadsTheFixturesFileTable) {
  const std::vector<uint8_t> gpx = gp_test::Fixture("score.gpx");
  ASSERT_TRUE(files::LooksLikeGpx(gpx));
  const files::GpxRead read = files::ReadGpx(gpx);
  ASSERT_EQ(read.status, GpxStatus::kRead);
  ASSERT_EQ(read.files.size(), 2u);
  EXPECT_EQ(read.files[0].name, "misc.xml");
  EXPECT_EQ(AsText(read.files[0].data), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Misc/>\n");
  EXPECT_EQ(read.files[1].name, "score.gpif");
  EXPECT_EQ(read.files[1].data, gp_test::Fixture("xml/score.gpif"));
  // Reading one file by name must give the same bytes as the full table, and a name not in the
  // table has its own status, apart from damage.
  EXPECT_EQ(files::ReadGpxFile(gpx, "score.gpif").data, read.files[1].data);
  EXPECT_EQ(files::ReadGpxFile(gpx, "other.xml").status, GpxStatus::kNoFile);
}

TEST(GpxContainer, ExpandsLiteralRunsAndBackReferences) {
  struct Case {
    const char* what;
    Bits bits;
    uint32_t expanded;
    std::string expected;
  };
  // Each result starts with BCFS because other content is refused. Back(2, 7, 3) asks for seven
  // bytes from two back but adds just "FS", giving six in all. In the last case the stream holds
  // BCFSXY, and the stated 5 drops the Y.
  const std::vector<Case> cases = {
      {"literal runs", Bits().Literals("BCF").Literals("S"), 4, "BCFS"},
      {"a back reference", Bits().Literals("BCF").Literals("S").Back(4, 4, 3), 8, "BCFSBCFS"},
      {"at most the offset is copied", Bits().Literals("BCF").Literals("S").Back(2, 7, 3), 6,
       "BCFSFS"},
      {"the stated length ends the stream", Bits().Literals("BCF").Literals("SXY"), 5, "BCFSX"},
  };
  for (const Case& c : cases) {
    const files::GpxImage image = files::ExpandGpx(c.bits.Container(c.expanded));
    EXPECT_EQ(image.status, GpxStatus::kRead) << c.what;
    EXPECT_EQ(AsText(image.bytes), c.expected) << c.what;
  }
}

TEST(GpxContainer, RefusesStreamsThatLie) {
  struct Case {
    const char* what;
    Bits bits;
    uint32_t expanded;
    GpxStatus status;
  };
  // Back(4, 4, 3) after three bytes points one before the start. The two short runs take 38 bits,
  // far too few for 1 MB. The 65 MB case could not be filled either, yet must report kTooLarge, so
  // the limit takes precedence over damage.
  const std::vector<Case> cases = {
      {"back before the start", Bits().Literals("BCF").Back(4, 4, 3), 7, GpxStatus::kDamaged},
      {"a zero offset", Bits().Literals("BCF").Back(0, 4, 3), 7, GpxStatus::kDamaged},
      {"longer than the bits can make", Bits().Literals("BCF").Literals("S"), 1u << 20,
       GpxStatus::kDamaged},
      {"beyond the limit", Bits().Literals("BCF"), 65u << 20, GpxStatus::kTooLarge},
      {"no file system inside", Bits().Literals("KDX"), 3, GpxStatus::kDamaged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::ExpandGpx(c.bits.Container(c.expanded)).status, c.status) << c.what;
  }
}

TEST(GpxContainer, RefusesFileTablesThatLie) {
  // Two good images come first, to show that the refusals below are due to the changed numbers.
  // Size 0x2000 fills both sectors exactly; 0x2001 is one byte too many.
  EXPECT_EQ(AsText(files::ReadGpxFile(FileSystem(5, {2}), "score.gpif").data), "aaaaa");
  EXPECT_EQ(files::ReadGpxFile(FileSystem(0x2000, {2, 3}), "score.gpif").data.size(), 0x2000u);
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    GpxStatus status;
  };
  const std::vector<Case> cases = {
      {"longer than its blocks", FileSystem(0x2001, {2, 3}), GpxStatus::kDamaged},
      {"a block outside", FileSystem(5, {9}), GpxStatus::kDamaged},
      {"beyond the limit", FileSystem(65u << 20, {2}), GpxStatus::kTooLarge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::ReadGpxFile(c.image, "score.gpif").status, c.status) << c.what;
  }
  // Entries sharing their sectors add up within the limit: five of 8 KB in
  // an image of 32 KB.
  const std::vector<uint8_t> shared = FileSystem(0x2000, {6, 7}, 5);
  // The second argument limits the sum over the files: 5 * 0x2000 = 0xA000. Four files fit in
  // 0x9000 and the fifth does not, while a sum equal to the limit is accepted.
  EXPECT_EQ(files::ReadGpx(shared, 0x9000).status, GpxStatus::kTooLarge);
  EXPECT_EQ(files::ReadGpx(shared, 0xA000).status, GpxStatus::kRead);
}

TEST(GpxContainer, RefusesTheFixtureCutShortAnywhere) {
  const std::vector<uint8_t> gpx = gp_test::Fixture("score.gpx");
  // Steps of 7 from the empty input, always below the full size, so the whole file is never tried.
  // Just "not kRead" is asked, as the status may differ with the place of the cut.
  for (size_t size = 0; size < gpx.size(); size += 7) {
    const std::vector<uint8_t> cut(gpx.begin(), gpx.begin() + static_cast<long>(size));
    EXPECT_NE(files::ReadGpxFile(cut, "score.gpif").status, GpxStatus::kRead) << size;
  }
}

}  // namespace
