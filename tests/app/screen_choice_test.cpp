// The command line's choice of screen and song.
#include "app/screen_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenChoiceTest, OptionsTerminalAndDisplay) {
  struct Case {
    std::vector<std::string> args;
    bool tty;
    bool display;
    ScreenChoice screen;
    std::string file;
  };
  const Case cases[] = {
      {{}, true, true, ScreenChoice::kTerminal, ""},
      {{}, false, true, ScreenChoice::kWindowOrTerminal, ""},  // a desktop launcher
      {{}, false, false, ScreenChoice::kTerminal, ""},
      {{"--window"}, true, false, ScreenChoice::kWindow, ""},
      {{"--window", "SONG.KDX"}, true, true, ScreenChoice::kWindow, "SONG.KDX"},
      {{"SONG.KDX", "--window"}, true, true, ScreenChoice::kWindow, "SONG.KDX"},
      {{"--terminal"}, false, true, ScreenChoice::kTerminal, ""},
      {{"song.kdx"}, true, true, ScreenChoice::kTerminal, "song.kdx"},
      {{"-"}, true, true, ScreenChoice::kTerminal, "-"},
  };
  for (const Case& c : cases) {
    const LaunchRequest request = ChooseScreen(c.args, c.tty, c.display);
    EXPECT_EQ(request.screen, c.screen) << testing::PrintToString(c.args);
    EXPECT_EQ(request.file, c.file) << testing::PrintToString(c.args);
    EXPECT_EQ(request.error, "") << testing::PrintToString(c.args);
  }
}

TEST(ScreenChoiceTest, CommandLinesThatCannotBeFollowed) {
  EXPECT_EQ(ChooseScreen({"--windows"}, true, true).error, "Unknown option: --windows");
  EXPECT_EQ(ChooseScreen({"a.kdx", "b.kdx"}, true, true).error,
            "Only one file can be opened: b.kdx");
  EXPECT_EQ(ChooseScreen({"--window", "--terminal"}, true, true).error,
            "Choose either --window or --terminal.");
}

}  // namespace
