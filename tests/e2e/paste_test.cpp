// A paste in a real terminal: Kordex asks for bracketed paste, so a tab
// pasted into the grid arrives whole and is read as a tab (one Ctrl+Z takes
// it back), while pasted prose changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "kordex_terminal.h"

namespace {

using namespace kordex_test;
using kordex_e2e::kColumns;
using kordex_e2e::KordexTerminal;
using kordex_e2e::kRows;

const std::string kTitles = "  File  Edit  Move  Effect  Track  Play";
const std::string kPasteOn = "\x1b[?2004h";
const std::string kPasteOff = "\x1b[?2004l";

std::string Bracketed(const std::string& text) {
  return "\x1b[200~" + text + "\x1b[201~";
}

// The rows of the tablature window, joined by line ends (the status line
// below it shows hints that come and go).
std::string ScreenText(const KordexTerminal& k) {
  std::string text;
  for (int y = 1; y < kRows - 1; ++y) text += k.Row(y) + "\n";
  return text;
}

TEST(KordexTerminalPaste, ATabPastedIntoTheGridIsReadWholeAndOneCtrlZUndoesIt) {
  KordexTerminal k("xterm-256color", {{"KORDEX_FRETS", "plain"}});
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles && k.ScreenShows("Track: 1"); }))
      << ScreenText(k);
  EXPECT_NE(k.Output().find(kPasteOn), std::string::npos);
  const std::string empty = ScreenText(k);

  k.Send(Bracketed("e|-7-----|\rB|---8---|\rG|-----9-|\rD|-------|\rA|-------|\rE|-------|\r"));
  ASSERT_TRUE(k.WaitFor([&] {
    const std::string screen = ScreenText(k);
    return screen.find('7') != std::string::npos && screen.find('9') != std::string::npos;
  })) << ScreenText(k);
  // The notes stand on their strings, E B G from the top, in the order pasted.
  const size_t seven = k.Row(4).find('7');
  const size_t eight = k.Row(5).find('8');
  const size_t nine = k.Row(6).find('9');
  ASSERT_NE(seven, std::string::npos) << ScreenText(k);
  ASSERT_NE(eight, std::string::npos) << ScreenText(k);
  ASSERT_NE(nine, std::string::npos) << ScreenText(k);
  EXPECT_LT(seven, eight);
  EXPECT_LT(eight, nine);

  k.Send("\x1a");  // Ctrl+Z
  ASSERT_TRUE(k.WaitFor([&] { return ScreenText(k) == empty; })) << ScreenText(k);

  k.Send(Bracketed("Hello darkness, my old friend\r"));
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("The pasted text is not a tab"); }))
      << ScreenText(k);
  k.Send("\r");  // the message box's OK
  EXPECT_TRUE(k.WaitFor([&] { return ScreenText(k) == empty; }))
      << "nothing typed, nothing changed:\n"
      << ScreenText(k);

  const size_t before_exit = k.Output().size();
  k.Send("\x1bx");  // Alt+X: the song is as it started, so nothing is asked
  ASSERT_EQ(k.WaitExit(), 0);
  EXPECT_NE(k.Output().find(kPasteOff, before_exit), std::string::npos) << "given back at exit";
}

}  // namespace
