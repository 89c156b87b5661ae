// File existence for the overwrite question, wildcards and the file dialog's
// listing, on a small tree made in a temporary directory.
#include "os/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace kordex_test {
using namespace platform;
namespace {

using kordex_test::TempDir;

// The tree mixes names that differ only in case, dot entries, a directory named like a song, and
// links to a directory and to nothing. The expected lists below name its entries one by one, so a
// new entry here can change several tests.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.Write("song.kdx", "x");
    // Needs a file system that tells case apart; elsewhere this would overwrite song.kdx and the
    // expected listings would be one file short.
    temp_.Write("SONG.KDX", "x");
    temp_.Write("Ballad.Kdx", "x");
    temp_.Write(".hidden.kdx", "x");
    temp_.Write("notes.txt", "x");
    // A failed ASSERT in SetUp keeps the test body from running on a half-made tree.
    ASSERT_EQ(mkdir((dir() + "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir() + "Alpha").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir() + "folder.kdx").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir() + ".git").c_str(), 0755), 0);
    ASSERT_EQ(symlink((dir() + "sub").c_str(), (dir() + "link_to_dir").c_str()), 0);
    // The target "missing" is never created, so the link stays broken.
    ASSERT_EQ(symlink((dir() + "missing").c_str(), (dir() + "broken_link").c_str()), 0);
  }
  // The path ends with a slash, so names are appended to it directly.
  const std::string& dir() const { return temp_.path(); }

  TempDir temp_;
};

TEST_F(FileSystemTest, FileExists) {
  struct Case {
    std::string name;
    bool exists;
  };
  // A plain name must match in case: "Song.kdx" is not found beside song.kdx and SONG.KDX. A
  // pattern ignores case, so "NOTES.T?T" finds notes.txt. Directories do not count, even through a
  // link or a pattern: "folder.*" meets only folder.kdx and gives false. A broken link does count,
  // since the name is taken.
  const Case cases[] = {
      {"song.kdx", true},     {"SONG.KDX", true},  {"Song.kdx", false},   {".hidden.kdx", true},
      {"missing.kdx", false}, {"sub", false},      {"folder.kdx", false}, {"link_to_dir", false},
      {"broken_link", true},  {"sub/", false},     {"*.KDX", true},       {"*.MID", false},
      {"folder.*", false},    {"NOTES.T?T", true}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(dir() + c.name), c.exists) << c.name;
  // A pattern in a directory that does not exist is simply no match.
  EXPECT_FALSE(FileExists(dir() + "no_such_dir/*.KDX"));
}

TEST(FileExistsTest, ReadOnlyFilesAndBracketsInNames) {
  TempDir temp;
  chmod(temp.Write("locked.kdx", "x").c_str(), 0444);
  temp.Write("[a].kdx", "x");
  EXPECT_TRUE(FileExists(temp.path() + "locked.kdx"));
  // '[' is an ordinary character: in a file's name and in a pattern.
  EXPECT_TRUE(FileExists(temp.path() + "[a].kdx"));
  // Were '[' the start of a character set, this pattern would ask for a name beginning with 'a',
  // and there is none here.
  EXPECT_TRUE(FileExists(temp.path() + "[a]*"));
  EXPECT_FALSE(FileExists(temp.path() + "a].kdx"));
  EXPECT_FALSE(FileExists(temp.path() + "[b]*"));
  EXPECT_TRUE(WildcardMatch("[a]*", "[A].KDX"));
  // Read as a character set, "[ab]" would match the 'a' and this would be true.
  EXPECT_FALSE(WildcardMatch("[ab].kdx", "a.kdx"));
}

TEST_F(FileSystemTest, DirectoryExistsAt) {
  EXPECT_TRUE(DirectoryExistsAt(dir() + "sub"));
  // The link is followed, and a trailing slash does no harm.
  EXPECT_TRUE(DirectoryExistsAt(dir() + "link_to_dir/"));
  EXPECT_FALSE(DirectoryExistsAt(dir() + "song.kdx"));
  EXPECT_FALSE(DirectoryExistsAt(dir() + "missing"));
}

TEST(WildcardMatchTest, Cases) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "*a*b" against "xaxbab" needs the matcher to go back: the first 'b' leaves "ab" unmatched, so
  // the second star has to stretch to "xba" before the last 'b' fits. A star may stand for
  // nothing, while '?' needs exactly one character.
  const Case cases[] = {
      {"*.KDX", "song.kdx", true},
      {"*.KDX", "SONG.KDX", true},
      {"*.kdx", "song.kdx.bak", false},
      {"*.KDX", "kdx", false},
      {"S?NG.*", "song.tab", true},
      {"S?NG.*", "sng.tab", false},
      {"*", "", true},
      {"*", "anything", true},
      {"?", "", false},
      {"", "", true},
      {"", "a", false},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
      {"*a*b", "xaxbab", true},
      {"**.TAB", "x.tab", true},
      {"song", "SONG", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  }
}

// The wildcard filters files only: Alpha and sub are listed although they do not match "*.KDX".
// The parent entry comes first, and .git and .hidden.kdx stay out because the pattern does not
// begin with a dot.
TEST_F(FileSystemTest, ListingSortsDirectoriesAndMatchingFiles) {
  const DirectoryListing listing = ListDirectory(dir(), "*.KDX");
  EXPECT_TRUE(listing.readable);
  EXPECT_EQ(listing.directories,
            (std::vector<std::string>{"..", "Alpha", "folder.kdx", "link_to_dir", "sub"}));
  EXPECT_EQ(listing.files, (std::vector<std::string>{"Ballad.Kdx", "SONG.KDX", "song.kdx"}));
}

// The order ignores case, as notes.txt stands before SONG.KDX; by bytes the capitals would come
// first. Names equal but for case, such as SONG.KDX and song.kdx, still have a fixed order.
TEST_F(FileSystemTest, ListingTakesSeveralPatternsJoinedBySemicolons) {
  const DirectoryListing listing = ListDirectory(dir(), "*.KDX;*.TXT");
  EXPECT_EQ(listing.files,
            (std::vector<std::string>{"Ballad.Kdx", "notes.txt", "SONG.KDX", "song.kdx"}));
  // A pattern without a match adds nothing and does not spoil the others.
  EXPECT_EQ(ListDirectory(dir(), "*.gp5;*.TXT").files, std::vector<std::string>{"notes.txt"});
}

// The leading dot brings in .git as well, while the directories without a dot remain.
TEST_F(FileSystemTest, ListingShowsDotFilesWhenTheWildcardAsksForThem) {
  const DirectoryListing listing = ListDirectory(dir(), ".*");
  EXPECT_EQ(listing.files, std::vector<std::string>{".hidden.kdx"});
  EXPECT_EQ(listing.directories,
            (std::vector<std::string>{"..", ".git", "Alpha", "folder.kdx", "link_to_dir", "sub"}));
}

TEST_F(FileSystemTest, ListingWithoutTrailingSlash) {
  const DirectoryListing listing = ListDirectory(dir() + "sub", "*");
  EXPECT_TRUE(listing.readable);
  EXPECT_EQ(listing.directories, std::vector<std::string>{".."});
  EXPECT_TRUE(listing.files.empty());
}

TEST(ListDirectoryTest, RootHasNoParentEntry) {
  const DirectoryListing listing = ListDirectory("/", "*.KDX");
  EXPECT_TRUE(listing.readable);
  // The check for empty must come first, because front() on an empty vector is undefined.
  EXPECT_TRUE(listing.directories.empty() || listing.directories.front() != "..");
}

// The parent entry is given even here, so only the readable flag tells this result from the
// listing of an empty directory.
TEST(ListDirectoryTest, UnreadableDirectoryGivesAValue) {
  const DirectoryListing listing = ListDirectory("/no/such/directory/", "*");
  EXPECT_FALSE(listing.readable);
  EXPECT_EQ(listing.directories, std::vector<std::string>{".."});
  EXPECT_TRUE(listing.files.empty());
}

}  // namespace
}  // namespace kordex_test
