// Start-up and shutdown with the machine's answers made up by the test: the
// three refusals (text and reason on standard error, exit code 1, screen
// untouched), the Windows 95
// warning and its "Don't show this message again" box, and the banner.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/config_file.h"
#include "app/warning_dialog.h"
#include "screen/key_codes.h"
#include "support/app/temp_config.h"
#include "support/scripted_backend.h"

namespace kordex_test {
namespace {

// Lends the test's screen to RunKordex, which destroys what it is given.
class BorrowedBackend : public platform::Backend {
 public:
  // Keeps a plain pointer and does not take ownership. RunKordex destroys only this wrapper, so
  // the fixture's screen lives on and its shots can be examined after the run.
  explicit BorrowedBackend(platform::Backend* inner) : inner_(inner) {}
  // The scripted screen's clock: its polls are told from its waits by it.
  const platform::TimeSource& Time() const override { return inner_->Time(); }
  void Present(const platform::ScreenImage& image, const platform::CursorState& cursor) override {
    inner_->Present(image, cursor);
  }
  std::optional<platform::InputEvent> WaitEvent(
      std::optional<platform::Clock::time_point> deadline) override {
    return inner_->WaitEvent(deadline);
  }

 private:
  platform::Backend* inner_;
};

// Each test scripts the keys on the screen first and then calls Run, which returns only when the
// editor has ended or refused to start. Streams, shots and the stored configuration are looked at
// afterwards.
class StartupTest : public testing::Test {
 protected:
  int Run(const platform::HostFacts& host, const std::string& input = "") {
    in.str(input);
    return RunKordex(host,
                     [this](std::string&) -> std::unique_ptr<platform::Backend> {
                       // Counts the requests for a screen, so a test can tell a refusal made
                       // before the screen was asked for from one made later.
                       ++backends_made;
                       return std::make_unique<BorrowedBackend>(&screen);
                     },
                     {out, err, in});
  }
  // Describes a made-up machine. A windows value of 0 means that no Windows is running; the reason
  // matters only to the refusal for a missing VGA.
  static platform::HostFacts Host(int dos, bool vga, int windows, std::string reason = {}) {
    platform::HostFacts host;
    host.dos_major = dos;
    host.vga_colour = vga;
    host.windows_major = windows;
    host.no_colour_reason = std::move(reason);
    return host;
  }
  uint8_t StoredNoWin95Warning() const {
    const std::string bytes = config.ReadConfigFile();
    // The flag is the byte at index 5. A file too short to hold it, or none, gives 0xFF, which
    // differs from both stored values, so a check for 0 also proves that the flag was written.
    return bytes.size() > 5 ? static_cast<uint8_t>(bytes[5]) : 0xFF;
  }

  TempConfig config;
  ScriptedBackend screen;
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in;
  int backends_made = 0;
};

TEST_F(StartupTest, ChecksRefuseWithTheirTextAndExitCodeOne) {
  struct Case {
    platform::HostFacts host;
    std::string text;
  };
  // The last two cases fail several checks at once and fix their order: DOS version before VGA,
  // and VGA before Windows. A reason, if there is one, follows on a line of its own.
  const Case cases[] = {
      {Host(2, true, 0), "Kordex requires DOS 3.0 or higher.\n"},
      {Host(7, false, 0), "Kordex requires a VGA.\n"},
      {Host(7, false, 0, "TERM=vt100 has no colours"),
       "Kordex requires a VGA.\nTERM=vt100 has no colours\n"},
      {Host(2, false, 3), "Kordex requires DOS 3.0 or higher.\n"},
      {Host(7, false, 3), "Kordex requires a VGA.\n"},
  };
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(Run(c.host), 1);
    EXPECT_EQ(err.str(), c.text) << "ends with a line end for the shell's prompt";
  }
  EXPECT_EQ(out.str(), "") << "nothing on standard output";
  EXPECT_EQ(backends_made, 0) << "the screen was never touched";
  EXPECT_EQ(config.ReadConfigFile(), "") << "no file was read or written";
}

TEST_F(StartupTest, Windows31WaitsForEnterAndRefuses) {
  // The empty first line plays the Enter key. The text after it must still be in the stream, as
  // input typed ahead belongs to whoever reads next.
  EXPECT_EQ(Run(Host(7, true, 3), "\nleft over"), 1);
  EXPECT_EQ(err.str(),
            "Kordex will not run under Windows 3.1.\r\n"
            "Please exit Windows and start Kordex again.\r\n"
            "Press Enter.\n");
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "left over") << "exactly one line was read";
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(backends_made, 0);
  EXPECT_EQ(config.ReadConfigFile(), "");
}

TEST_F(StartupTest, DosThreeRunsTheEditorAndEndsWithTheBanner) {
  // The key is queued before the run because Run does not return until the editor exits. Version 3
  // is the lowest accepted, next to the 2 refused above.
  screen.PushKey(kb::AltX);
  EXPECT_EQ(Run(Host(3, true, 0)), 0);
  EXPECT_EQ(out.str(), std::string(kBanner) + "\r\n");
  EXPECT_NE(kBanner.find("Kordex"), std::string::npos);
  EXPECT_NE(kBanner.find("1.2"), std::string::npos);
  EXPECT_EQ(backends_made, 1);
  EXPECT_EQ(screen.RowText(0).substr(0, 8), "  File  ") << "the editor was on the screen";
}

TEST_F(StartupTest, AScreenThatCannotBeHadEndsWithItsReason) {
  for (const std::string reason : {"", "\nstandard output is not a terminal"}) {
    err.str("");
    // Calls RunKordex itself because Run's factory always delivers a screen. Here the factory
    // returns null and leaves its explanation in error, which is printed with a line end added.
    const int code = RunKordex(Host(7, true, 0),
                               [&reason](std::string& error) -> std::unique_ptr<platform::Backend> {
                                 error = "Kordex needs a terminal." + reason;
                                 return nullptr;
                               },
                               {out, err, in});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(), "Kordex needs a terminal." + reason + "\n");
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(StartupTest, Windows95WarningShowsItsTextsAndOkWithTheBoxStoresTheFlag) {
  // The pauses mark the moments to photograph: Shot(0) is the open warning, Shot(1) the screen
  // after Enter has closed it.
  screen.Pause();
  screen.PushText(" ");  // marks the box, which has the focus
  screen.PushKey(kb::Enter);
  screen.Pause();
  EXPECT_EQ(Run(Host(7, true, 4)), 0);
  const ScreenShot& warning = screen.Shot(0);
  EXPECT_TRUE(warning.Shows(" Warning "));
  EXPECT_TRUE(warning.Shows("When running under Windows 95, Kordex will only"));
  EXPECT_TRUE(warning.Shows("Also, you should close any other open"));
  EXPECT_TRUE(warning.Shows("[ ] Don't show this message again"));
  EXPECT_TRUE(warning.Shows("OK"));
  EXPECT_FALSE(screen.Shot(1).Shows("Don't show")) << "closed";
  EXPECT_EQ(StoredNoWin95Warning(), 1);
}

TEST_F(StartupTest, Windows95WarningKeepsTheFlagUnlessOkWithTheBoxMarked) {
  struct Case {
    std::string keys;
    uint16_t last_key;
  };
  // Marking the box and leaving with Esc stores nothing new, nor does Enter with the box unmarked.
  // The second case relies on the first: had Esc set the flag, the warning would not come up
  // again.
  const Case cases[] = {{" ", kb::Esc}, {"", kb::Enter}};
  for (const Case& c : cases) {
    screen.PushText(c.keys);
    screen.PushKey(c.last_key);
    screen.Pause();
    EXPECT_EQ(Run(Host(7, true, 5)), 0);
    EXPECT_EQ(StoredNoWin95Warning(), 0) << c.keys << "+" << c.last_key;
  }
}

TEST_F(StartupTest, NoWarningOnceTheFlagIsSetOrWithoutWindows95) {
  screen.PushText(" ");
  screen.PushKey(kb::Enter);
  Run(Host(7, true, 4));
  ASSERT_EQ(StoredNoWin95Warning(), 1);
  for (int windows : {4, 0}) {
    // Shots of earlier runs stay on the same screen, so back() is needed to look at the latest
    // run.
    screen.Pause();
    Run(Host(7, true, windows));
    EXPECT_FALSE(screen.Shots().back().Shows("Don't show")) << windows;
  }
  {
    // In the loop above the flag was already set when windows was 0, so either condition could
    // have kept the warning away. With a new configuration only the absence of Windows can.
    TempConfig fresh;
    screen.Pause();
    Run(Host(7, true, 0));
    EXPECT_FALSE(screen.Shots().back().Shows("Don't show")) << "plain Linux";
  }
}

TEST(WarningDialog, IsLaidOutAsFiftySevenByFifteenWithTheBoxFocused) {
  TWarningDialog dialog;
  EXPECT_EQ(dialog.size, (TPoint{57, 15}));
  // The dialog's data is two bytes, the 16-bit value of its check box.
  EXPECT_EQ(dialog.DataSize(), 2u);
  ASSERT_NE(dialog.current, nullptr);
  // The focused view is recognised by its place: 35 columns wide and one row high, as the right
  // and bottom edges of a TRect lie just outside it.
  EXPECT_EQ(dialog.current->GetBounds(), TRect(11, 10, 46, 11));
}

}  // namespace
}  // namespace kordex_test
