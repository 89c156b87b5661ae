// Where modules come from: the build folder for a build-tree executable, the
// installation's own lib/kordex otherwise, and never a module of another
// version.
#include "os/module_loader.h"

#include <gtest/gtest.h>

#include "audio/audio_output.h"
#include "os/module_version.h"

namespace {

using platform::ModuleDirectoryFor;

// An executable in the build folder, or in a folder below it, gets the build folder itself. Any
// other gets ../lib/kordex/ appended to its own folder, with the ".." left in the text, so the
// comparison is exact.
TEST(ModuleLoader, OnlyTheBuildFolderOrTheInstallationsOwnLibraryFolderIsSearched) {
  struct Case {
    std::string exe;
    std::string expected;
  };
  // The "builds" row guards the match at a whole folder name: it shares the letters of "build" but
  // is another folder. An empty executable folder must give an empty result, not the relative path
  // "../lib/kordex/".
  const Case cases[] = {
      {"/home/me/kordex/build/", "/home/me/kordex/build/"},
      {"/home/me/kordex/build/bench/", "/home/me/kordex/build/"},
      {"/usr/bin/", "/usr/bin/../lib/kordex/"},
      {"/opt/kordex/bin/", "/opt/kordex/bin/../lib/kordex/"},
      {"/home/me/kordex/builds/", "/home/me/kordex/builds/../lib/kordex/"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModuleDirectoryFor(c.exe, "/home/me/kordex/build/"), c.expected) << c.exe;
  }
}

TEST(ModuleLoader, ThisTestProgramLoadsTheModulesOfItsOwnBuild) {
  // This equality holds only for a test program placed directly in the build folder; from a
  // subfolder such as build/bench/ the two would differ.
  EXPECT_EQ(platform::ModuleDirectory(), platform::ExecutableDirectory());
  std::string why;
  EXPECT_NE(platform::LoadSoundModule(KORDEX_SOUND_MODULE_FILE, &why), nullptr) << why;
}

TEST(ModuleLoader, AModuleOfAnotherVersionOrOfNoneIsRefused) {
  const std::string dir = KORDEX_TEST_MODULES;
  const std::string ours = platform::kBuildVersion;
  struct Case {
    std::string file;
    std::string error;
  };
  const Case cases[] = {
      {"libkordex_foreign.so",
       dir + "libkordex_foreign.so belongs to Kordex 0.9, not to this Kordex " + ours},
      {"libkordex_versionless.so", dir + "libkordex_versionless.so is not a module of Kordex " +
                                       ours + " (it says no version)"},
      {"libkordex_missing.so", "libkordex_missing.so was not found"},
  };
  // A refusal must leave the entry null and give the full text. The two refused files are named
  // with their folder, the missing one by file name alone.
  for (const Case& c : cases) {
    const platform::LoadedModule loaded =
        platform::LoadModuleFrom(dir, c.file, "kordex_test_entry");
    EXPECT_EQ(loaded.entry, nullptr) << c.file;
    EXPECT_EQ(loaded.error, c.error);
  }
}

}  // namespace
