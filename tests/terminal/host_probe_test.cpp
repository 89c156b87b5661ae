// The host as the start-up checks see it on Linux.
#include "screen/host_probe.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace kordex_test {
using namespace platform;
namespace {

using kordex_test::ScopedEnv;

// TERM is fixed so that the colour result does not depend on the terminal the tests are run from.
TEST(HostProbeTest, AnswersAsDosSevenWithoutWindows) {
  ScopedEnv term("TERM", "xterm-256color");
  const HostFacts facts = ProbeHost();
  EXPECT_EQ(facts.dos_major, 7);
  EXPECT_EQ(facts.windows_major, 0);
  EXPECT_TRUE(facts.vga_colour);
}

TEST(HostProbeTest, TerminalWithoutColoursIsNoColourDisplay) {
  ScopedEnv term("TERM", "dumb");
  EXPECT_FALSE(ProbeHost().vga_colour);
}

TEST(HostProbeTest, TheReasonForNoColoursNamesTheTerminal) {
  struct Case {
    std::optional<std::string> term;
    std::string reason;
  };
  // The reason quotes the value of TERM, has its own wording when there is none to quote, and is
  // empty when the terminal has colours.
  const Case cases[] = {
      {"vt100", "TERM=vt100 has no colours"},
      {std::nullopt, "TERM is not set"},
      {"xterm-256color", ""},
  };
  for (const Case& c : cases) {
    // nullopt removes the variable. The cases share one process, so ProbeHost has to look at TERM
    // on every call; an answer kept from the vt100 case would fail the next one.
    ScopedEnv term("TERM", c.term);
    EXPECT_EQ(ProbeHost().no_colour_reason, c.reason) << c.term.value_or("(unset)");
  }
}

}  // namespace
}  // namespace kordex_test
