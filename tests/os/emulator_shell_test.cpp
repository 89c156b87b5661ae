// The shell of a window session: which terminal program runs it, and that
// Kordex waits for the shell itself, also when the terminal program hands
// the window to another instance and returns at once.
#include "os/emulator_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

// With true as the first argument the second is not looked at, so "kitty" loses to
// x-terminal-emulator. With false the second argument decides, and an empty string and a null
// pointer both end at xterm.
TEST(EmulatorShellTest, ChoosesTheTerminalProgram) {
  EXPECT_EQ(ChooseTerminalEmulator(true, "kitty"), "x-terminal-emulator");
  EXPECT_EQ(ChooseTerminalEmulator(false, "kitty"), "kitty");
  EXPECT_EQ(ChooseTerminalEmulator(false, ""), "xterm");
  EXPECT_EQ(ChooseTerminalEmulator(false, nullptr), "xterm");
  const std::vector<std::string> command = EmulatorShellCommand("xterm", "/bin/bash", "/tmp/f");
  // This has to stop the test before the indexing below: on an empty vector size() - 2 would wrap
  // round to a huge index.
  ASSERT_GE(command.size(), 3u);
  EXPECT_EQ(command[0], "xterm");
  EXPECT_EQ(command[1], "-e");
  // Counted from the end, so further arguments may stand between "-e" and the shell without
  // breaking the test.
  EXPECT_EQ(command[command.size() - 2], "/bin/bash");
  EXPECT_EQ(command.back(), "/tmp/f");
}

class EmulatorShellRunTest : public testing::Test {
 protected:
  // Writing the same name again replaces the script, which the loop over the cases relies on. The
  // execute bits are needed because these scripts are started as programs.
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  TempDir dir;
};

TEST_F(EmulatorShellRunTest, WaitsForTheShellAndGivesItsExitStatus) {
  struct Case {
    const char* name;
    const char* terminal;  // the fake x-terminal-emulator: drops "-e", runs the rest
  };
  // The second fake terminal exits with 0 while its background part is still asleep, so a 7 can
  // only have come from the shell.
  const Case cases[] = {
      {"runs the shell itself", "shift; exec \"$@\""},
      {"hands it to another instance and returns", "shift; (sleep 0.3; \"$@\") & exit 0"},
  };
  for (const Case& c : cases) {
    Script("x-terminal-emulator", c.terminal);
    // The temporary directory comes first so that the fake terminal is found before an installed
    // one; the system directories stay for tools such as sleep.
    const ScopedEnv path("PATH", dir.path() + ":/usr/bin:/bin");
    const ScopedEnv shell("SHELL", Script("shell", "exit 7"));
    int calls = 0;
    const ShellResult result = RunShellInTerminalEmulator([&calls] { ++calls; });
    EXPECT_TRUE(result.started) << c.name << ": " << result.error;
    EXPECT_EQ(result.exit_status, 7) << c.name;
    if (std::string(c.name).find("another") != std::string::npos) {
      // The shell starts only after 0.3 seconds, so the callback must run repeatedly during the
      // wait. The first case may end too soon to ask this of it.
      EXPECT_GT(calls, 1) << c.name;  // the window kept answering meanwhile
    }
  }
}

TEST_F(EmulatorShellRunTest, TheShellIsPrecededByHowToReturn) {
  // $0 is the path of the fake terminal, so the output lands in "seen" beside it, where dir.Read
  // finds it.
  Script("x-terminal-emulator", "shift; exec \"$@\" > \"$(dirname \"$0\")/seen\"");
  const ScopedEnv path("PATH", dir.path() + ":/usr/bin:/bin");
  const ScopedEnv shell("SHELL", Script("shell", "echo shell-ran"));
  const ShellResult result = RunShellInTerminalEmulator({});
  EXPECT_TRUE(result.started) << result.error;
  EXPECT_EQ(dir.Read("seen"), "Type exit to return to Kordex.\nshell-ran\n");
}

TEST_F(EmulatorShellRunTest, ATerminalProgramThatCannotStartIsReported) {
  // PATH holds only an empty directory, so no x-terminal-emulator is found and the choice falls to
  // TERMINAL.
  const ScopedEnv path("PATH", dir.path());
  const ScopedEnv terminal("TERMINAL", dir.path() + "no-such-terminal");
  const ShellResult result = RunShellInTerminalEmulator({});
  EXPECT_FALSE(result.started);
  EXPECT_NE(result.error.find("no-such-terminal"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace platform
