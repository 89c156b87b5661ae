// Running the user's shell: its exit status comes back as a value, and a
// shell that cannot start says so instead of ending the editor.
#include "os/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace kordex_test {
using namespace platform;
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

TEST(ShellTest, RunsShellFromTheEnvironmentAndReturnsItsStatus) {
  TempDir temp;
  const std::string shell =
      temp.Write("fake_shell", "#!/bin/sh\necho ran > \"$(dirname \"$0\")/marker\"\nexit 3\n");
  ASSERT_EQ(chmod(shell.c_str(), 0755), 0);
  ScopedEnv env("SHELL", shell);
  const ShellResult result = RunShell();
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(temp.Read("marker"), "ran\n");
}

TEST(ShellTest, ShellEndedBySignal) {
  TempDir temp;
  const std::string shell = temp.Write("killed_shell", "#!/bin/sh\nkill -TERM $$\n");
  ASSERT_EQ(chmod(shell.c_str(), 0755), 0);
  const ShellResult result = RunProgram(shell);
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exit_status, 128 + 15);
}

TEST(ShellTest, MissingShellIsReportedNotFatal) {
  const ShellResult result = RunProgram("/no/such/shell");
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(result.error.empty());
}

TEST(ShellTest, ShellThatIsNotExecutable) {
  TempDir temp;
  const std::string shell = temp.Write("plain_file", "exit 0\n");
  ScopedEnv env("SHELL", shell);
  const ShellResult result = RunShell();
  EXPECT_FALSE(result.started);
}

}  // namespace
}  // namespace kordex_test
