// Reading one entry of a zip archive: stored and deflated entries of the
// archives the .mxl writer makes, and the refusals of archives whose sizes,
// checksums or lengths lie, of zip bombs and of archives cut short.
#include "files/zip_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "files/zip_writer.h"

namespace {

using files::ReadZipEntry;
using files::ZipStatus;

constexpr const char* kScore = "Content/score.gpif";

std::vector<uint8_t> Archive(std::string_view data, bool deflate = true) {
  const files::ZipEntry entries[] = {{"VERSION", "7.0", false}, {kScore, data, deflate}};
  return *files::WriteZip(entries);
}

std::string AsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the central directory record of the score starts (the second one).
size_t ScoreRecord(const std::vector<uint8_t>& archive) {
  const size_t end = archive.size() - 22;
  size_t at = archive[end + 16] | archive[end + 17] << 8 | archive[end + 18] << 16;
  at += 46 + 7;  // the first record, VERSION
  return at;
}

// Sets the size the directory states of the score entry.
std::vector<uint8_t> StatingSize(std::vector<uint8_t> archive, uint32_t size) {
  Put32(archive, ScoreRecord(archive) + 24, size);
  return archive;
}

TEST(ZipReader, ReadsStoredAndDeflatedEntries) {
  const std::string score(5000, 'x');
  for (const bool deflate : {true, false}) {
    const std::vector<uint8_t> archive = Archive(score, deflate);
    EXPECT_TRUE(files::LooksLikeZip(archive));
    const files::ZipEntryRead read = ReadZipEntry(archive, kScore);
    ASSERT_EQ(read.status, ZipStatus::kRead);
    EXPECT_EQ(AsText(read.data), score);
    EXPECT_EQ(AsText(ReadZipEntry(archive, "VERSION").data), "7.0");
  }
}

TEST(ZipReader, TellsAMissingEntryFromNoArchive) {
  EXPECT_EQ(ReadZipEntry(Archive("<GPIF/>"), "score.gpif").status, ZipStatus::kNoEntry);
  const std::vector<uint8_t> text = {'K', 'D', 'X', 0, 1, 2};
  EXPECT_FALSE(files::LooksLikeZip(text));
  EXPECT_EQ(ReadZipEntry(text, kScore).status, ZipStatus::kNotZip);
}

// A bomb: megabytes of zeros deflate to a few kilobytes. Stated honestly
// beyond the limit it is refused before anything is expanded; stated small
// its inflating stops one byte past the stated size.
TEST(ZipReader, RefusesZipBombs) {
  const std::string zeros(4 * 1024 * 1024, '\0');
  const std::vector<uint8_t> bomb = Archive(zeros);
  EXPECT_LT(bomb.size(), 10000u);
  EXPECT_EQ(ReadZipEntry(bomb, kScore, 1024 * 1024).status, ZipStatus::kTooLarge);
  EXPECT_EQ(ReadZipEntry(StatingSize(bomb, 1000), kScore).status, ZipStatus::kDamaged);
  EXPECT_EQ(ReadZipEntry(StatingSize(bomb, 65 * 1024 * 1024), kScore).status, ZipStatus::kTooLarge);
}

TEST(ZipReader, RefusesSizesAndChecksumsThatLie) {
  const std::string score = "<GPIF><Score/></GPIF>";
  const std::vector<uint8_t> deflated = Archive(score);
  const std::vector<uint8_t> stored = Archive(score, false);
  const size_t record = ScoreRecord(deflated);
  struct Case {
    const char* what;
    std::vector<uint8_t> archive;
  };
  std::vector<Case> cases = {
      {"more than deflate can expand to", StatingSize(deflated, 10 * 1024 * 1024)},
      {"longer than its data inflates to", StatingSize(deflated, 100)},
      {"stored, longer than stored", StatingSize(stored, static_cast<uint32_t>(score.size() + 1))},
  };
  std::vector<uint8_t> checksum = deflated;
  checksum[record + 16] ^= 1;
  cases.push_back({"checksum", checksum});
  std::vector<uint8_t> compressed_size = deflated;
  Put32(compressed_size, record + 20, 0x7FFFFFF);
  cases.push_back({"compressed size beyond the file", compressed_size});
  std::vector<uint8_t> offset = deflated;
  Put32(offset, record + 42, 0x7FFFFFF);
  cases.push_back({"local header beyond the file", offset});
  for (const Case& c : cases) {
    EXPECT_EQ(ReadZipEntry(c.archive, kScore).status, ZipStatus::kDamaged) << c.what;
  }
  // More entries than the directory holds: found out looking past the score.
  std::vector<uint8_t> count = deflated;
  count[count.size() - 22 + 10] = 200;
  EXPECT_EQ(ReadZipEntry(count, "Content/other").status, ZipStatus::kDamaged);
}

TEST(ZipReader, RefusesEncryptedEntries) {
  std::vector<uint8_t> archive = Archive("<GPIF/>");
  archive[ScoreRecord(archive) + 8] |= 1;
  EXPECT_EQ(ReadZipEntry(archive, kScore).status, ZipStatus::kEncrypted);
}

TEST(ZipReader, RefusesAnArchiveCutShortAnywhere) {
  const std::vector<uint8_t> archive = Archive(std::string(300, 'g') + "<GPIF/>");
  for (size_t size = 0; size < archive.size(); ++size) {
    const std::vector<uint8_t> cut(archive.begin(), archive.begin() + static_cast<long>(size));
    EXPECT_NE(ReadZipEntry(cut, kScore).status, ZipStatus::kRead) << size;
  }
}

}  // namespace
