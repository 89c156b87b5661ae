// The Help window as the user meets it (F1, the first page, scrolling, Esc),
// and the README's key section, which must read as the key table renders it.
#include "app/help_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/key_help.h"
#include "document/model/editor_document.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

constexpr int kTextRows = 21;  // rows of the help text inside the frame

// The help has to open on a page that needs no scrolling: its line count may not exceed kTextRows,
// and the keys listed below must all stand on it.
TEST(KeyHelp, TheFirstPageFitsTheWindowAndHoldsTheFirstKeys) {
  EXPECT_LE(HelpFirstPageLines(), kTextRows);
  const std::vector<std::string> text = HelpText(platform::FretStyle::Circled);
  std::string first_page;
  // The index is not range-checked, so HelpText() must return at least HelpFirstPageLines() lines.
  // The newline after each line keeps a key name from matching across two of them.
  for (int i = 0; i < HelpFirstPageLines(); ++i) first_page += text[static_cast<size_t>(i)] + "\n";
  for (const char* key : {"Left / Right", "Up / Down", "0 to 9", "Ctrl+Z / Ctrl+Y", "F2 / F3",
                          "F5 / F6", "F8", "Alt+X", "F1"}) {
    EXPECT_NE(first_page.find(key), std::string::npos) << key;
  }
  // size() counts bytes, and this limit covers the whole text, not just the first page.
  for (const std::string& line : text) EXPECT_LE(line.size(), 75u) << line;
}

TEST(KeyHelp, EveryGroupHasKeysAndTheLegendFollowsTheStyle) {
  for (KeyGroup group : KeyGroups()) {
    int keys = 0;
    // Counts the table's rows for this group; a group that KeyGroups() lists but no row uses stays
    // at 0 and fails.
    for (const KeyHelp& key : KeyHelpTable()) keys += key.group == group ? 1 : 0;
    EXPECT_GT(keys, 0) << KeyGroupTitle(group);
  }
  // Searches one line at a time, so a phrase wrapped over two lines counts as absent.
  auto has = [](const std::vector<std::string>& text, const std::string& part) {
    for (const std::string& line : text) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(HelpText(platform::FretStyle::Plain), "reverse video"));
  EXPECT_TRUE(has(HelpText(platform::FretStyle::Circled), "KORDEX_FRETS=plain"));
  EXPECT_TRUE(has(HelpText(platform::FretStyle::Circled), "Tab or Ctrl+I"));
  EXPECT_TRUE(has(HelpText(platform::FretStyle::Plain), "--screen 80x25"));
  EXPECT_TRUE(has(MenuHotKeyLines(74), "Alt+E  Edit: U Undo, O Redo, M Mark on/off"));
}

TEST(KeyHelp, TheReadmeKeySectionIsTheTablesRendering) {
  // __FILE__ ends in tests/app/help_window_test.cpp, so the three parent_path() calls yield
  // tests/app, tests and then the root with README.md. Moving this test to another depth changes
  // how many are needed.
  const std::filesystem::path readme =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md";
  std::ifstream in(readme);
  ASSERT_TRUE(in.good()) << readme;
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const std::string begin = "<!-- keys: written from src/app/key_help.cpp -->\n";
  const std::string end = "<!-- end of keys -->\n";
  const size_t from = text.find(begin);
  const size_t to = text.find(end);
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos)
      << "the README lacks the key section's markers; the section reads:\n\n"
      << KeyHelpMarkdown();
  // The begin marker is 49 bytes long with its newline: with from at 100 and to at 400, the
  // section starts at 149 and has 400 - 100 - 49 = 251 bytes. The end marker must come after the
  // begin marker, or the unsigned subtraction wraps.
  const std::string section = text.substr(from + begin.size(), to - from - begin.size());
  EXPECT_EQ(section, "\n" + KeyHelpMarkdown() + "\n") << "put this between the markers:\n\n"
                                                      << KeyHelpMarkdown();
}

// A newcomer reads the README's first screen only: it must name F1.
TEST(KeyHelp, TheReadmesFirstScreenNamesF1) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                   "README.md");
  ASSERT_TRUE(in.good());
  std::string first_screen;
  std::string line;
  // Stops after 24 source lines or at the end of a shorter file; getline drops the newline, so it
  // is put back.
  for (int row = 0; row < 24 && std::getline(in, line); ++row) first_screen += line + "\n";
  EXPECT_NE(first_screen.find("F1"), std::string::npos) << first_screen;
}

class HelpWindowTest : public testing::Test {
 protected:
  HeadlessApp k;
};

TEST_F(HelpWindowTest, F1ShowsTheFirstPageScrollsToTheLegendAndEscCloses) {
  ScriptedBackend& screen = k.Screen();
  // The keys and pauses are queued here and played by k.Run(); each Pause() leaves one shot,
  // numbered from 0.
  screen.PushKey(kb::F1);
  screen.Pause();
  screen.PushKey(kb::End);
  screen.Pause();
  screen.PushKey(kb::Esc);
  screen.Pause();
  k.Run();
  ASSERT_EQ(screen.Shots().size(), 3u);
  const ScreenShot& first = screen.Shot(0);
  EXPECT_TRUE(first.Shows(" Help "));
  EXPECT_TRUE(first.Shows("Ctrl+Z / Ctrl+Y"));
  EXPECT_TRUE(first.Shows("undo / redo the last change"));
  // The legend's heading is missing here and present in the next shot, which shows that End
  // scrolled the text.
  EXPECT_FALSE(first.Shows("How this terminal shows frets"));
  const ScreenShot& last = screen.Shot(1);
  EXPECT_TRUE(last.Shows("How this terminal shows frets 10 to 24"));
  EXPECT_TRUE(last.Shows("repeat start sign"));
  EXPECT_FALSE(screen.Shot(2).Shows(" Help ")) << "Esc closed it";
  EXPECT_FALSE(k.Document().Modified);
}

// In the desktop window the frets are the window's own glyphs: the legend
// names its font and offers no terminal setting.
TEST_F(HelpWindowTest, InTheWindowTheLegendSpeaksOfTheWindowsFont) {
  ScriptedBackend& screen = k.Screen();
  SetHelpFretFont(HelpFretFont::kWindow);
  screen.PushKey(kb::F1);
  screen.PushKey(kb::End);
  screen.Pause();
  screen.PushKey(kb::Esc);
  k.Run();
  // The font setting outlives this test's app, so it goes back before the first ASSERT, whose
  // failure would return early and leave kWindow set for later tests.
  SetHelpFretFont(HelpFretFont::kTerminal);
  ASSERT_FALSE(screen.Shots().empty());
  const ScreenShot& legend = screen.Shot(0);
  EXPECT_TRUE(legend.Shows("How the window's font shows frets 10 to 24"));
  EXPECT_FALSE(legend.Shows("this terminal"));
  EXPECT_FALSE(legend.Shows("KORDEX_FRETS"));
}

TEST_F(HelpWindowTest, HelpOnTopOfASongLeavesItAndItsHistoryAlone) {
  ScriptedBackend& screen = k.Screen();
  screen.PushText("3");
  screen.PushKey(kb::F1);
  screen.PushKey(kb::PgDn);
  screen.PushKey(kb::Esc);
  k.Run();
  EXPECT_EQ(k.Document().CellAt(1, 1).Fret[5], kFretBase + 3);
  // The one step is the typed 3; opening, paging and closing the help must add none.
  EXPECT_EQ(k.Document().History.StepCount(), 1u);
}

}  // namespace
}  // namespace kordex_test
