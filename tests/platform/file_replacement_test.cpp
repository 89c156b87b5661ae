/*
 * Takes a replacement object through both its endings: destroyed uncommitted, the old content
 * stays; committed, the new content takes over the path. Counting directory entries shows whether
 * a temporary file is still there.
 */
#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace {

using platform::FileReplacement;

size_t Entries(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(FileReplacement, TheFileChangesOnlyWhenCommitted) {
  kordex_test::TempDir dir;
  const std::string path = dir.Write("OUT.WAV", "old");
  {
    FileReplacement abandoned(path);
    ASSERT_TRUE(abandoned.ok());
    std::ofstream(abandoned.TempPath()) << "half";
    // Two entries are OUT.WAV and the temporary file, which therefore lies in the same directory
    // as its target.
    EXPECT_EQ(Entries(dir.path()), 2u);
  }
  EXPECT_EQ(dir.Read("OUT.WAV"), "old");
  EXPECT_EQ(Entries(dir.path()), 1u) << "the temporary file is gone";

  FileReplacement replacement(path);
  ASSERT_TRUE(replacement.ok());
  std::ofstream(replacement.TempPath()) << "new";
  EXPECT_TRUE(replacement.Commit());
  EXPECT_EQ(dir.Read("OUT.WAV"), "new");
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(FileReplacement, AMissingDirectoryFailsWithTheReason) {
  kordex_test::TempDir dir;
  // The constructor already notices the missing directory; Commit may still be called and then
  // supplies the reason.
  FileReplacement replacement(dir.path() + "missing/OUT.WAV");
  EXPECT_FALSE(replacement.ok());
  std::string why;
  EXPECT_FALSE(replacement.Commit(&why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
