// The printer pipe against a stand-in lpr placed first on PATH.
#include "os/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace kordex_test {
using namespace platform;
namespace {

using kordex_test::ScopedEnv;
using kordex_test::TempDir;

// Each test gets its own temporary directory at the front of PATH, so the stub scripts written
// there are the programs PrinterPipe finds by name.
class PrinterTest : public ::testing::Test {
 protected:
  // Installs an executable script named lpr in the temporary directory.
  void InstallLpr(const std::string& body) {
    const std::string path = temp_.Write("lpr", "#!/bin/sh\n" + body + "\n");
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  TempDir temp_;
  // Declared after temp_ because its value uses temp_.path(), and destroyed before it. /usr/bin
  // and /bin stay on PATH for the cat and dirname the scripts call.
  ScopedEnv path_{"PATH", temp_.path() + ":/usr/bin:/bin"};
};

TEST_F(PrinterTest, TextReachesLprStandardInput) {
  InstallLpr("cat > \"$(dirname \"$0\")/printed\"");
  std::optional<PrinterPipe> printer = PrinterPipe::Start();
  ASSERT_TRUE(printer);
  EXPECT_TRUE(printer->Write("E|---5---|\r\n"));
  // 200,000 bytes exceed the usual 64 KiB Linux pipe buffer, so Write must keep going while cat
  // drains the pipe.
  EXPECT_TRUE(printer->Write(std::string(200000, 'x')));
  EXPECT_TRUE(printer->Close());
  EXPECT_EQ(temp_.Read("printed"), "E|---5---|\r\n" + std::string(200000, 'x'));
}

TEST_F(PrinterTest, MissingLprFailsAtStart) {
  EXPECT_FALSE(PrinterPipe::Start());  // no lpr in the directory on PATH
  EXPECT_FALSE(PrinterPipe::Start("kordex-no-such-printer-program"));
}

// Without lpr the spooler is CUPS's lp; without either the reason says what
// to install.
TEST_F(PrinterTest, WithoutLprTheSpoolerIsLpElseTheReasonNamesThePackage) {
  SpoolerStart none = PrinterPipe::StartSpooler();
  EXPECT_FALSE(none.pipe);
  EXPECT_EQ(none.reason, "lpr not found: install cups-bsd");

  const std::string lp = temp_.Write("lp", "#!/bin/sh\ncat > \"$(dirname \"$0\")/printed\"\n");
  ASSERT_EQ(chmod(lp.c_str(), 0755), 0);
  SpoolerStart started = PrinterPipe::StartSpooler();
  ASSERT_TRUE(started.pipe);
  EXPECT_TRUE(started.pipe->Write("E|---5---|\r\n"));
  EXPECT_TRUE(started.pipe->Close());
  EXPECT_EQ(temp_.Read("printed"), "E|---5---|\r\n");

  // With lp still in place, the text in printed tells which program ran: this stub writes its own
  // name and ignores its input.
  InstallLpr("echo lpr > \"$(dirname \"$0\")/printed\"");
  started = PrinterPipe::StartSpooler();
  ASSERT_TRUE(started.pipe);
  EXPECT_TRUE(started.pipe->Close());
  EXPECT_EQ(temp_.Read("printed"), "lpr\n") << "lpr first where there is one";
}

TEST_F(PrinterTest, LprThatFailsMakesCloseFail) {
  // The stub reads its input to the end first, so Write succeeds and only exit status 1 can make
  // Close return false.
  InstallLpr("cat > /dev/null; exit 1");
  std::optional<PrinterPipe> printer = PrinterPipe::Start();
  ASSERT_TRUE(printer);
  EXPECT_TRUE(printer->Write("text\r\n"));
  EXPECT_FALSE(printer->Close());
}

TEST_F(PrinterTest, LprThatStopsReadingGivesAWriteErrorNotASignal) {
  InstallLpr("exit 0");
  std::optional<PrinterPipe> printer = PrinterPipe::Start();
  ASSERT_TRUE(printer);
  bool all_written = true;
  // At most 64 writes of 65,536 bytes, 4 MiB in total, go far beyond a pipe buffer, so one must
  // fail once the reader is gone.
  for (int i = 0; i < 64 && all_written; ++i) all_written = printer->Write(std::string(65536, 'x'));
  EXPECT_FALSE(all_written);
  EXPECT_FALSE(printer->Close());
}

TEST_F(PrinterTest, DestructionWithoutCloseWaitsForLpr) {
  InstallLpr("cat > \"$(dirname \"$0\")/printed\"");
  {
    std::optional<PrinterPipe> printer = PrinterPipe::Start();
    ASSERT_TRUE(printer);
    // The pipe now belongs to moved. Leaving the block destroys it, and that must wait for lpr, or
    // the Read below could find the file incomplete.
    PrinterPipe moved = std::move(*printer);
    EXPECT_FALSE(printer->Write("lost"));
    EXPECT_TRUE(moved.Write("kept"));
  }
  EXPECT_EQ(temp_.Read("printed"), "kept");
}

}  // namespace
}  // namespace kordex_test
