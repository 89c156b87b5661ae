// Path expansion and splitting, and the configuration directory, in
// temporary directories (never the user's own home).
#include "os/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kordex_test {
using namespace platform;
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

TEST(PathsTest, ExpandPath) {
  struct Case {
    const char* path;
    const char* base;
    const char* expanded;
  };
  // The work is done on the text alone; none of these directories need exist. For
  // "a//b/./c/../d.kdx" in "/r/" the empty part and "." vanish and ".." takes c away, leaving
  // "/r/a/b/d.kdx". Above the root ".." has no effect, so "/../../x" is "/x". An absolute path
  // ignores the base, and a result that "", "." or ".." ends on keeps its final slash as a
  // directory.
  const Case cases[] = {
      {"song.kdx", "/home/u/tabs/", "/home/u/tabs/song.kdx"},
      {"song.kdx", "/home/u/tabs", "/home/u/tabs/song.kdx"},
      {"../x.tab", "/a/b/", "/a/x.tab"},
      {"..", "/a/b/", "/a/"},
      {".", "/a/b/", "/a/b/"},
      {"", "/a/b/", "/a/b/"},
      {"sub/", "/a/", "/a/sub/"},
      {"a//b/./c/../d.kdx", "/r/", "/r/a/b/d.kdx"},
      {"/abs/dir/", "/ignored/", "/abs/dir/"},
      {"/../../x", "/ignored/", "/x"},
      {"/", "/ignored/", "/"},
      {"/..", "/ignored/", "/"},
      {"*.KDX", "/a/", "/a/*.KDX"},
      {".hidden", "/a/", "/a/.hidden"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandPath(c.path, c.base), c.expanded) << c.path << " in " << c.base;
  }
}

// The result is 256 characters long, 6 from the base and 250 from the path, so a shorter fixed
// buffer would cut it.
TEST(PathsTest, ExpandPathKeepsLongPathsWhole) {
  const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e') + "/song.kdx";
  EXPECT_EQ(ExpandPath(deep, "/base/"), "/base/" + deep);
}

// Only a tilde that is the whole first part means home. "~other" is an ordinary name below the
// base; no other user's home is looked up.
TEST(PathsTest, ExpandPathTakesTildeAsHome) {
  ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(ExpandPath("~/tabs/song.kdx", "/x/"), "/home/player/tabs/song.kdx");
  EXPECT_EQ(ExpandPath("~", "/x/"), "/home/player/");
  EXPECT_EQ(ExpandPath("~other", "/x/"), "/x/~other");
}

// CurrentDirectory ends with a slash, so the name can be appended as it is.
TEST(PathsTest, ExpandPathWithoutBaseUsesTheWorkingDirectory) {
  EXPECT_EQ(ExpandPath("song.kdx", ""), CurrentDirectory() + "song.kdx");
}

TEST(PathsTest, SplittingHelpers) {
  struct Case {
    const char* path;
    const char* name;
    const char* dir;
    const char* extension;
  };
  // In each row the directory and the name joined give the path back. The extension starts at the
  // last dot of the name, so "archive.tar.gz" has ".gz"; a leading dot as in ".profile" starts
  // none, nor does a dot in a directory such as "/a.d/".
  const Case cases[] = {
      {"/a/b/SONG.KDX", "SONG.KDX", "/a/b/", ".KDX"},
      {"SONG.KDX", "SONG.KDX", "", ".KDX"},
      {"/a/b/", "", "/a/b/", ""},
      {"/a/archive.tar.gz", "archive.tar.gz", "/a/", ".gz"},
      {"/a/.profile", ".profile", "/a/", ""},
      {"/a.d/README", "README", "/a.d/", ""},
      {"/", "", "/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtensionPart(c.path), c.extension) << c.path;
  }
  EXPECT_TRUE(HasWildcards("/a/*.KDX"));
  EXPECT_TRUE(HasWildcards("SONG.?DX"));
  // Only the file name is searched, so a star in a directory name does not count.
  EXPECT_FALSE(HasWildcards("/a*b/song.kdx"));
}

TEST(PathsTest, CurrentDirectoryIsAbsoluteWithSlash) {
  TempDir temp;
  const std::string before = CurrentDirectory();
  ASSERT_EQ(chdir(temp.path().c_str()), 0);
  const std::string here = CurrentDirectory();
  // The working directory belongs to the whole process, so it is put back before the checks and
  // before the temporary directory goes away.
  ASSERT_EQ(chdir(before.c_str()), 0);
  EXPECT_EQ(here.front(), '/');
  EXPECT_EQ(here.back(), '/');
  // Compared as directories, not as text, because the system may report the path with symbolic
  // links resolved.
  EXPECT_TRUE(std::filesystem::equivalent(here, temp.path()));
}

TEST(PathsTest, ConfigDirectoryUnderXdgConfigHome) {
  TempDir temp;
  // "conf" does not exist yet, so the call has to create both it and "kordex" below it.
  ScopedEnv xdg("XDG_CONFIG_HOME", temp.path() + "conf");
  const std::string dir = ConfigDirectory();
  EXPECT_EQ(dir, temp.path() + "conf/kordex/");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(PathsTest, ConfigDirectoryUnderHomeWithoutXdg) {
  TempDir temp;
  // nullopt stands for a variable that is not set, so a value from the user's own session cannot
  // decide the result.
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", temp.path());
  const std::string dir = ConfigDirectory();
  EXPECT_EQ(dir, temp.path() + ".config/kordex/");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(ConfigDirectory(), dir);  // a second call finds it there
}

// A relative value would make the place depend on the working directory; it is treated as if
// unset, and HOME decides.
TEST(PathsTest, RelativeXdgConfigHomeIsIgnored) {
  TempDir temp;
  ScopedEnv xdg("XDG_CONFIG_HOME", "relative/conf");
  ScopedEnv home("HOME", temp.path());
  EXPECT_EQ(ConfigDirectory(), temp.path() + ".config/kordex/");
}

}  // namespace
}  // namespace kordex_test
