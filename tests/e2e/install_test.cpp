// `cmake --install` of this build tree: the layout under a temporary prefix
// and under DESTDIR, the installed editor running from there, the menu
// entries as desktop-file-validate reads them, the manual page as man
// renders it, the file type as shared-mime-info compiles it, and the Debian
// package cpack makes of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

using kordex_test::TempDir;

// Single quotes keep the shell from splitting at spaces or expanding anything. The text itself
// must hold no single quote.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// Runs command through the shell; its exit status, standard output and error
// (together) in output.
int Shell(const std::string& command, std::string* output = nullptr) {
  // The directory lives only for this call, so the output is read back before returning.
  const TempDir dir;
  const int status = std::system((command + " >" + dir.File("out") + " 2>&1").c_str());
  if (output != nullptr) *output = dir.Read("out");
  // A shell that did not exit normally gives -1, which no real exit status from 0 to 255 can
  // equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "command -v" is the shell's own lookup and succeeds only if the tool is found, so tests can skip
// where an optional tool is absent.
bool Have(const std::string& tool) {
  return Shell("command -v " + tool) == 0;
}

std::string Install(const std::string& prefix, const std::string& destdir = "") {
  std::string output;
  // An assignment in front of a command sets the variable for that command alone, so it does not
  // reach later installs.
  const std::string env = destdir.empty() ? "" : "DESTDIR=" + Quoted(destdir) + " ";
  const int status = Shell(env + Quoted(KORDEX_CMAKE) + " --install " + Quoted(KORDEX_BUILD_DIR) +
                               " --prefix " + Quoted(prefix),
                           &output);
  // EXPECT, because the ASSERT macros return without a value and cannot be used in a function that
  // returns a string.
  EXPECT_EQ(status, 0) << output;
  return output;
}

// The installed files, relative to the prefix.
const char* const kLayout[] = {
    KORDEX_INSTALL_BINDIR "/kordex",
    KORDEX_INSTALL_LIBDIR "/kordex/libkordex_sound.so",
    KORDEX_INSTALL_LIBDIR "/kordex/libkordex_window.so",
    KORDEX_INSTALL_MANDIR "/man1/kordex.1.gz",
    KORDEX_INSTALL_DATADIR "/applications/kordex.desktop",
    KORDEX_INSTALL_DATADIR "/applications/kordex-window.desktop",
    KORDEX_INSTALL_DATADIR "/mime/packages/kordex.xml",
    KORDEX_INSTALL_DATADIR "/doc/kordex/README.md",
    KORDEX_INSTALL_DATADIR "/doc/kordex/copyright",
    KORDEX_INSTALL_DATADIR "/doc/kordex/changelog.gz",
};

// All tests of the suite share one installed tree, which saves an install per test. A test that
// adds a file which could disturb the others has to take it away again.
class InstallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before the install, since Prefix() reads through root_. The pointer is valid only
    // between suite set-up and tear-down.
    root_ = new TempDir;
    Install(Prefix());
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Prefix() { return root_->File("prefix"); }
  static std::string At(const std::string& relative) { return Prefix() + "/" + relative; }

  static TempDir* root_;
};
TempDir* InstallTest::root_ = nullptr;

TEST_F(InstallTest, ThePrefixHoldsTheEditorItsModulesPageEntriesFileTypeAndReadme) {
  for (const char* file : kLayout) {
    EXPECT_TRUE(std::filesystem::is_regular_file(At(file))) << file;
  }
  // The word struct is needed because stat is also the name of the function. ASSERT on the next
  // line stops here on failure, as the mode would then mean nothing.
  struct stat info {};
  ASSERT_EQ(stat(At(KORDEX_INSTALL_BINDIR "/kordex").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u) << "executable";
  std::string version;
  EXPECT_EQ(Shell(Quoted(At(KORDEX_INSTALL_BINDIR "/kordex")) + " --version", &version), 0);
  // Error output is captured along with standard output, so even one stray diagnostic from the
  // editor would break this exact comparison.
  EXPECT_EQ(version, "Kordex version 1.2\n");
}

TEST_F(InstallTest, DestdirStagesTheSameLayoutUnderItself) {
  const TempDir stage;
  // DESTDIR is put in front of the absolute prefix, so the editor lands in stage/opt/kordex and
  // the real /opt stays untouched.
  Install("/opt/kordex", stage.File("stage"));
  for (const char* file : kLayout) {
    EXPECT_TRUE(std::filesystem::is_regular_file(stage.File("stage/opt/kordex/") + file)) << file;
  }
}

TEST_F(InstallTest, DesktopFileValidateAcceptsBothEntries) {
  if (!Have("desktop-file-validate")) GTEST_SKIP() << "desktop-file-utils is not installed";
  for (const char* entry : {"kordex.desktop", "kordex-window.desktop"}) {
    std::string output;
    const std::string path = At(std::string(KORDEX_INSTALL_DATADIR "/applications/") + entry);
    EXPECT_EQ(Shell("desktop-file-validate " + Quoted(path), &output), 0) << output;
    // The validator may print remarks and still exit with 0, so the output has to be empty as
    // well.
    EXPECT_EQ(output, "") << entry;
  }
  std::ifstream window(At(KORDEX_INSTALL_DATADIR "/applications/kordex-window.desktop"));
  std::stringstream text;
  text << window.rdbuf();
  // The newlines on both sides pin the whole line; a longer value or a key that merely ends in
  // Exec would not match.
  EXPECT_NE(text.str().find("\nExec=kordex --window %f\n"), std::string::npos);
  EXPECT_NE(text.str().find("\nTerminal=false\n"), std::string::npos);
}

TEST_F(InstallTest, ManRendersThePageWithEveryOptionAndTheKeys) {
  if (!Have("man")) GTEST_SKIP() << "man-db is not installed";
  std::string page;
  // A fixed width of 80 makes the line breaks independent of the terminal. "col -b" drops the
  // backspace overstriking used for bold, which would otherwise split the words searched for.
  ASSERT_EQ(Shell("MANWIDTH=80 man --warnings -l " +
                      Quoted(At(KORDEX_INSTALL_MANDIR "/man1/kordex.1.gz")) + " | col -b",
                  &page),
            0)
      << page;
  EXPECT_EQ(page.find("warning"), std::string::npos) << page;
  // Each text must appear unbroken on one rendered line, so a phrase such as "--frets
  // plain|circled" must not be wrapped.
  for (const char* text : {"KORDEX(1)",
                           "NAME",
                           "SYNOPSIS",
                           "OPTIONS",
                           "KEYS",
                           "FILES",
                           "ENVIRONMENT",
                           "RECOVERY",
                           "SOUND",
                           "--help",
                           "--version",
                           "--frets plain|circled",
                           "--window",
                           "--terminal",
                           "--export-text",
                           "--width N",
                           "--no-break-at-bar",
                           "--page-breaks [LINES]",
                           "--track N",
                           "--export-midi",
                           "--import-text",
                           "--render-wav",
                           "--card adlib|sbpro|gm",
                           "KORDEX_FRETS",
                           "KORDEX_MIDI_PORT",
                           "KORDEX_SOUNDFONT",
                           "XDG_CONFIG_HOME",
                           "XDG_STATE_HOME",
                           "SHELL",
                           "TERM",
                           "DISPLAY",
                           "SDL_AUDIODRIVER",
                           "Ctrl+Z / Ctrl+Y",
                           "h p / \\",
                           "Alt+F"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
}

TEST_F(InstallTest, SharedMimeInfoDeclaresTheSongTypeByNameAndMagic) {
  if (!Have("update-mime-database")) GTEST_SKIP() << "shared-mime-info is not installed";
  // The tool is given the mime directory, reads the XML under packages and writes its results,
  // such as globs2 and magic, next to it.
  const std::string mime = At(KORDEX_INSTALL_DATADIR "/mime");
  std::string output;
  ASSERT_EQ(Shell("update-mime-database " + Quoted(mime), &output), 0) << output;
  EXPECT_TRUE(std::filesystem::exists(mime + "/application/x-kordex-song.xml"));
  std::ifstream globs(mime + "/globs2");
  std::stringstream text;
  text << globs.rdbuf();
  // A globs2 line reads weight:type:pattern, with optional flags after it. Starting at the colon
  // leaves the weight open, and the flag "cs" would make the pattern case-sensitive, so that
  // RIFF.KDX no longer matched.
  EXPECT_NE(text.str().find(":application/x-kordex-song:*.kdx"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find(":application/x-kordex-song:*.kdx:cs"), std::string::npos)
      << "the glob ignores case";
  std::ifstream magic(mime + "/magic", std::ios::binary);
  std::stringstream bytes;
  bytes << magic.rdbuf();
  // The header gives priority and type, and ">0=" means a match at offset 0. Two binary length
  // bytes follow, the first of them zero, so the "KDX" after them is looked for on its own.
  EXPECT_NE(bytes.str().find("[50:application/x-kordex-song]\n>0="), std::string::npos);
  EXPECT_NE(bytes.str().find("KDX"), std::string::npos);
}

// A library planted beside the installed editor under a module's name is
// never loaded: the editor looks in its own lib/kordex only.
TEST_F(InstallTest, AModulePlantedBesideTheEditorIsNeverLoaded) {
  if (!std::filesystem::is_regular_file("/usr/share/sounds/sf2/default-GM.sf2")) {
    GTEST_SKIP() << "no General MIDI soundfont installed";
  }
  const TempDir dir;
  const std::string planted = At(KORDEX_INSTALL_BINDIR "/libkordex_sound.so");
  // This goes into the shared tree, and copy_file throws if the target already exists. The checks
  // up to the removal are therefore EXPECTs, which do not leave the test early.
  std::filesystem::copy_file(KORDEX_PLANTED_MODULE, planted);
  const std::string kordex = Quoted(At(KORDEX_INSTALL_BINDIR "/kordex"));
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // editor reads it.
  std::ofstream(dir.File("riff.txt")) << "e|--0--3--|\nB|--1--1--|\nG|--0--0--|\n"
                                      << "D|--2--0--|\nA|--3--2--|\nE|-----3--|\n";
  std::string output;
  EXPECT_EQ(Shell(kordex + " --import-text " + Quoted(dir.File("riff.txt")) + " " +
                      Quoted(dir.File("RIFF.KDX")),
                  &output),
            0)
      << output;
  // The variable names the file whose appearance would show that the planted library ran.
  const int status = Shell("KORDEX_TEST_PLANTED_MARK=" + Quoted(dir.File("mark")) + " " + kordex +
                               " --render-wav " + Quoted(dir.File("RIFF.KDX")) + " " +
                               Quoted(dir.File("RIFF.WAV")) + " --card gm",
                           &output);
  std::filesystem::remove(planted);
  EXPECT_EQ(status, 0) << output;
  EXPECT_FALSE(std::filesystem::exists(dir.File("mark"))) << "the planted library ran";
  // Proves that the render really took place; otherwise a missing mark would say nothing.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("RIFF.WAV")));
}

// What a Debian user expects of the package: the soundfont of the General
// MIDI card and a font for the circled frets recommended, the copyright file,
// the manual page gzipped without a name or time in it (gzip -9n).
TEST(DebianPackageTest, RecommendsTheSoundfontAndAFontAndHoldsCopyrightAndAGzippedPage) {
  if (!Have("dpkg-deb") || !Have("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev is not installed";
  const TempDir out;
  std::string output;
  // cpack reads its configuration from the current directory, hence the cd; -B sends the package
  // to the temporary directory instead of the build tree.
  ASSERT_EQ(Shell("cd " + Quoted(KORDEX_BUILD_DIR) + " && " + Quoted(KORDEX_CPACK) + " -G DEB -B " +
                      Quoted(out.File("pkg")),
                  &output),
            0)
      << output;
  // The name carries version and architecture, so it has to follow a version change just like the
  // --version text expected above.
  const std::string deb = out.File("pkg/kordex_1.2_amd64.deb");
  ASSERT_TRUE(std::filesystem::is_regular_file(deb)) << output;
  std::string recommends;
  ASSERT_EQ(Shell("dpkg-deb -f " + Quoted(deb) + " Recommends", &recommends), 0);
  EXPECT_NE(recommends.find("timgm6mb-soundfont"), std::string::npos) << recommends;
  EXPECT_NE(recommends.find("fonts-symbola"), std::string::npos) << recommends;
  // Unpacks the files only: nothing is installed on the system and no root rights are needed.
  ASSERT_EQ(Shell("dpkg-deb -x " + Quoted(deb) + " " + Quoted(out.File("root")), &output), 0)
      << output;
  const std::string copyright = out.Read("root/usr/share/doc/kordex/copyright");
  EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/"))
      << copyright;
  EXPECT_FALSE(std::filesystem::exists(out.File("root/usr/share/man/man1/kordex.1")));
  const std::string page = out.Read("root/usr/share/man/man1/kordex.1.gz");
  // A gzip header has 10 bytes. Checking the size first keeps the byte accesses below in range.
  ASSERT_GT(page.size(), 10u);
  EXPECT_EQ(page.substr(0, 2), "\x1f\x8b") << "gzip";
  // Bytes 4 to 7 are the time stamp. The four zeros are built by count, because a literal of zero
  // bytes would be read as an empty string.
  EXPECT_EQ(page.substr(4, 4), std::string(4, '\0')) << "no time stamp";
  // Byte 3 holds the flags, and bit 0x08 says that a file name follows the header.
  EXPECT_EQ(static_cast<uint8_t>(page[3]) & 0x08, 0) << "no file name";
}

}  // namespace
