// KORDEX.TRM: the terminal types' answers and the fonts' answer side by side.
#include "screen/terminal_answers.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

TEST(TerminalAnswers, TheFontsAnswerIsKeptApartFromTheTerminalTypesAndLast) {
  const TempDir dir;
  const ScopedEnv config("XDG_CONFIG_HOME", dir.path());
  EXPECT_EQ(RememberedCircledFont(), std::nullopt);
  RememberCircledFont(true);
  RememberCircledFit("xterm-256color", false);
  RememberCircledFit(":fonts", false);  // not a terminal type: ignored
  EXPECT_EQ(RememberedCircledFont(), true);
  EXPECT_EQ(RememberedCircledFit("xterm-256color"), false);
  EXPECT_EQ(RememberedCircledFit(":fonts"), std::nullopt);
  RememberCircledFont(false);
  RememberCircledFit("screen", true);
  EXPECT_EQ(dir.Read("kordex/KORDEX.TRM"), "xterm-256color 0\nscreen 1\n:fonts 0\n");
}

}  // namespace
}  // namespace platform
