// fontconfig asked in a child process whether a font draws the circled
// numbers 10 to 20, over font directories made by the test.
#include "terminal/circled_font_question.h"

#include <gtest/gtest.h>
#include <poll.h>

#include "support/font_fixture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using kordex_test::CircledTenToTwenty;
using kordex_test::ScopedEnv;
using kordex_test::TempDir;
using kordex_test::WriteFontConfig;

// Waits on the question's pipe (never on the clock) until it answers.
FontAnswer AnswerOf(CircledFontQuestion& question) {
  // The time handed to Answer is made up: one hour short of the clock's maximum. A question asked
  // with the maximum as its deadline is therefore never overdue here, and the loop ends only by
  // what the child does. With an earlier deadline this time would already lie past it.
  const Clock::time_point never = Clock::time_point::max();
  FontAnswer answer = question.Answer(never - std::chrono::hours(1));
  while (answer == FontAnswer::kPending) {
    pollfd ready{question.Fd(), POLLIN, 0};
    // The timeout of -1 blocks until the pipe has data or its writer has closed it, so a slow
    // child costs no spinning.
    poll(&ready, 1, -1);
    answer = question.Answer(never - std::chrono::hours(1));
  }
  return answer;
}

TEST(CircledFontQuestion, FontconfigSaysWhetherAFontDrawsTenToTwenty) {
  struct Case {
    const char* what;
    std::vector<char32_t> characters;
    FontAnswer expected;
  };
  // U+2472 is the circled 19, so the second font misses just the 20: one absent character has to
  // be enough for kLacks.
  const Case cases[] = {
      {"ten to twenty", CircledTenToTwenty(), FontAnswer::kDraws},
      {"ten to nineteen only", CircledTenToTwenty(U'\u2472'), FontAnswer::kLacks},
      {"no font at all", {}, FontAnswer::kLacks},
  };
  for (const Case& c : cases) {
    const TempDir dir;
    // Set before Ask, because the child takes its environment when it starts. Declared after dir,
    // so the variable is put back before the directory it points into is removed.
    const ScopedEnv config("FONTCONFIG_FILE", WriteFontConfig(dir, c.characters));
    const std::unique_ptr<CircledFontQuestion> question =
        CircledFontQuestion::Ask(Clock::time_point::max());
    EXPECT_EQ(AnswerOf(*question), c.expected) << c.what;
    EXPECT_EQ(question->Fd(), -1) << "the pipe is closed once answered";
  }
}

TEST(CircledFontQuestion, AMissingProgramOrASilentOneGivesNoAnswer) {
  // Ask has to return a question even for a program that cannot be found; the failure shows only
  // in the answer.
  const auto missing = CircledFontQuestion::Ask(Clock::now(), "kordex-no-such-program");
  EXPECT_EQ(missing->Answer(Clock::now()), FontAnswer::kUnknown);

  const TempDir dir;
  // With exec the sleep takes over the shell's process, so killing the child leaves no sleep
  // behind holding the pipe.
  const std::string silent = dir.Write("silent", "#!/bin/sh\nexec sleep 600\n");
  std::filesystem::permissions(silent, std::filesystem::perms::owner_all);
  // The hour never passes in real time: the test passes in the times itself, one second before the
  // deadline (still pending) and exactly at it (given up).
  const Clock::time_point give_up = Clock::now() + std::chrono::hours(1);
  const auto question = CircledFontQuestion::Ask(give_up, silent);
  EXPECT_EQ(question->Answer(give_up - std::chrono::seconds(1)), FontAnswer::kPending);
  EXPECT_EQ(question->Answer(give_up), FontAnswer::kUnknown) << "killed at the deadline";
  EXPECT_EQ(question->Answer(give_up), FontAnswer::kUnknown);

  // The output looks like a font that was found, so only the exit status of 1 can turn the answer
  // into kUnknown.
  const std::string failing = dir.Write("failing", "#!/bin/sh\necho /some/font.ttf:\nexit 1\n");
  std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
  const auto failed = CircledFontQuestion::Ask(Clock::time_point::max(), failing);
  EXPECT_EQ(AnswerOf(*failed), FontAnswer::kUnknown) << "a failed listing proves nothing";
}

}  // namespace
}  // namespace platform
