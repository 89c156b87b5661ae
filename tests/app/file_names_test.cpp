// The file-name helpers: absolute paths with '/', directories ending in '/',
// nothing cut.
#include "app/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace kordex_test {
namespace {

// Runs in another working directory and goes back afterwards.
class InDirectory {
 public:
  // The old directory is saved in the initialiser, before the body changes it; the other order
  // would save dir itself and the destructor would go nowhere.
  explicit InDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

TEST(FileNames, NameAndExtAndDirOfSplitTheExpandedPath) {
  struct Case {
    const char* path;
    const char* name;
    const char* dir;
  };
  // "songs/.." and "//" and "." are resolved before the split, so "/tabs/songs/../BLUES.KDX" lies
  // in "/tabs/". A path ending in a slash has an empty name.
  const Case cases[] = {
      {"/tabs/SONG.KDX", "SONG.KDX", "/tabs/"},
      {"/tabs/songs/../BLUES.KDX", "BLUES.KDX", "/tabs/"},
      {"/a//b/./C.TAB", "C.TAB", "/a/b/"},
      {"/SONG", "SONG", "/"},
      {"/tabs/", "", "/tabs/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameAndExt(c.path), c.name) << c.path;
    EXPECT_EQ(DirOf(c.path), c.dir) << c.path;
  }
}

TEST(FileNames, RelativePathsAreTakenFromTheWorkingDirectory) {
  InDirectory tmp("/tmp");
  EXPECT_EQ(DirOf("song.kdx"), "/tmp/");
  EXPECT_EQ(NameAndExt("sub/song.kdx"), "song.kdx");
  EXPECT_EQ(DirOf("sub/song.kdx"), "/tmp/sub/");
}

TEST(FileNames, LongPathsAreNotCut) {
  // The directory comes to 122 characters and the name to 94, so a short fixed buffer for either
  // would show here.
  const std::string dir = "/" + std::string(120, 'd') + "/";
  const std::string name = std::string(90, 'n') + ".KDX";
  EXPECT_EQ(DirOf(dir + name), dir);
  EXPECT_EQ(NameAndExt(dir + name), name);
}

TEST(FileNames, CurrentDirEndsWithASlash) {
  {
    // The inner block puts the old directory back before "/tmp" is entered.
    InDirectory root("/");
    EXPECT_EQ(CurrentDir(), "/");
  }
  InDirectory tmp("/tmp");
  EXPECT_EQ(CurrentDir(), "/tmp/");
}

}  // namespace
}  // namespace kordex_test
