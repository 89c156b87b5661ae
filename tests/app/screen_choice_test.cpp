// The choice of screen from the command line's options, standard input and
// the display.
#include "app/screen_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenChoiceTest, OptionsTerminalAndDisplay) {
  struct Case {
    bool window;
    bool terminal;
    bool tty;
    bool display;
    ScreenChoice screen;
  };
  const Case cases[] = {
      {false, false, true, true, ScreenChoice::kTerminal},
      {false, false, false, true, ScreenChoice::kWindowOrTerminal},  // a desktop launcher
      {false, false, false, false, ScreenChoice::kTerminal},
      {true, false, true, false, ScreenChoice::kWindow},
      {true, false, true, true, ScreenChoice::kWindow},
      {false, true, false, true, ScreenChoice::kTerminal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseScreen(c.window, c.terminal, c.tty, c.display), c.screen)
        << c.window << c.terminal << c.tty << c.display;
  }
}

}  // namespace
