// The built editor follows the terminal's size: it starts over a 200 x 60
// terminal, keeps the song, the cursor and an open dialog through resizes,
// shows the classic screen centred on request, and the notice below 80 x 24.
#include <gtest/gtest.h>

#include <string>

#include "kordex_terminal.h"

namespace {

using kordex_e2e::KordexTerminal;

const std::string kTitles = "  File  Edit  Move  Effect  Track  Play";

// The row of the screen whose text holds text, or -1.
int RowShowing(const KordexTerminal& k, const std::string& text) {
  for (int y = 0; y < k.Rows(); ++y) {
    if (k.Row(y).find(text) != std::string::npos) return y;
  }
  return -1;
}

TEST(WholeTerminalE2e, ResizesKeepTheSongTheCursorAndTheOpenDialog) {
  KordexTerminal k("xterm-256color", {}, nullptr, {}, {}, 200, 60);
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(59).find(" Alt+X Exit") == 0; })) << k.Row(59);
  EXPECT_EQ(k.Row(0), kTitles);
  k.Send("5\x1b[C7");  // a fret, Right, a fret
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(8).find("║E 57-") == 0; })) << k.Row(8);
  k.Send("\x1bl");  // Alt+L: Title / Comments
  ASSERT_TRUE(k.WaitFor([&] { return RowShowing(k, "Title / Comments") >= 0; }));
  k.Send("Blues");
  for (const auto& size : {std::pair{100, 30}, std::pair{80, 25}, std::pair{200, 60}}) {
    const int columns = size.first;
    const int rows = size.second;
    SCOPED_TRACE(columns);
    k.Resize(columns, rows);
    const int top = 1 + (rows - 2 - 16) / 2;
    ASSERT_TRUE(k.WaitFor([&] {
      return RowShowing(k, "Title / Comments") == top && RowShowing(k, "Blues") > top &&
             k.Row(rows - 1).find(" Alt+X Exit") == 0;
    })) << top
        << "\n"
        << k.Row(top);
    EXPECT_NE(k.Row(top + 15).find("╚"), std::string::npos) << "the dialog keeps its 16 rows";
  }
  k.Send("\r");  // OK
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(1).find(" Blues - Untitled ") != std::string::npos; }))
      << k.Row(1);
  EXPECT_TRUE(k.WaitFor([&] { return k.Row(8).find("║E 57-") == 0; })) << k.Row(8);
  EXPECT_NE(k.Row(58).find("Bar:   1"), std::string::npos) << k.Row(58);
}

// --screen 80x25 in a 120 x 40 terminal: today's screen, 20 columns and 7
// rows in.
TEST(WholeTerminalE2e, TheClassicScreenStandsCentred) {
  KordexTerminal k("xterm-256color", {}, nullptr, {"--screen", "80x25"}, {}, 120, 40);
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] {
    return k.Row(7) == std::string(20, ' ') + kTitles &&
           k.Row(31).find(std::string(20, ' ') + " Alt+X Exit") == 0;
  })) << k.Row(7)
      << "\n"
      << k.Row(31);
  EXPECT_EQ(k.Row(6), "");
  EXPECT_EQ(k.Row(32), "");
  EXPECT_EQ(k.Row(8).find(std::string(20, ' ') + "╔"), 0u) << k.Row(8);
}

TEST(WholeTerminalE2e, BelowEightyByTwentyFourTheNoticeShows) {
  KordexTerminal k("xterm-256color", {}, nullptr, {}, {}, 79, 24);
  ASSERT_TRUE(k.Started());
  EXPECT_TRUE(k.WaitFor([&] { return RowShowing(k, "80 x 24") >= 0; }));
  k.Resize(80, 24);
  EXPECT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles && k.Row(23).find(" Alt+X") == 0; }))
      << k.Row(23);
}

}  // namespace
