// The terminal back end in a pseudo-terminal: the test plays the terminal
// (answers the width probe, types keys, resizes, sends signals) while a child
// process runs a TerminalBackend and reports every event it gets on a pipe.
#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screen/key_codes.h"
#include "support/temp_dir.h"
#include "terminal/terminal_info.h"

namespace kordex_test {
using namespace platform;
namespace {

using kordex_test::ScopedEnv;

// Runs in the child: shows "Hello" in the top-left corner and reports
// "ready <circled numbers fit>" and then one line per event until Alt+X or a
// request to end, "fit <circled numbers fit>" after an event when the
// choice changed, and "size <width> <height>" after a resize. The
// configuration directory is config_home's.
[[noreturn]] void RunChild(int report_fd, const std::string& config_home, TerminalScreen screen) {
  setenv("TERM", "xterm-256color", 1);
  setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
  // The circled style chosen: no font question, the width probe alone.
  setenv("KORDEX_FRETS", "circled", 1);
  TerminalBackend::CreateResult created = TerminalBackend::Create(screen);
  if (!created.backend) _exit(2);
  ScreenImage image;
  image.fill(ScreenCell{' ', 0x1F});
  const std::string hello = "Hello";
  for (size_t i = 0; i < hello.size(); ++i) image[i].ch = static_cast<uint8_t>(hello[i]);
  created.backend->Present(image, CursorState{});
  bool fits = created.backend->CircledNumbersFit();
  dprintf(report_fd, "ready %d\n", fits ? 1 : 0);
  for (;;) {
    const std::optional<InputEvent> event = created.backend->WaitEvent(std::nullopt);
    if (!event) continue;
    if (event->kind == InputKind::kPaste) {
      dprintf(report_fd, "paste %s|\n", event->text.c_str());
    } else {
      dprintf(report_fd, "%d %04X %d %d %d\n", static_cast<int>(event->kind), event->key_code,
              event->x, event->y, event->buttons);
    }
    if (created.backend->CircledNumbersFit() != fits) {
      fits = !fits;
      dprintf(report_fd, "fit %d\n", fits ? 1 : 0);
    }
    if (event->kind == InputKind::kResize) {
      const ScreenSize size = created.backend->Size();
      dprintf(report_fd, "size %d %d\n", size.width, size.height);
      created.backend->Present(image, CursorState{});
    }
    if (event->kind == InputKind::kKey && event->key_code == kb::F9) {
      created.backend->Suspend();
      dprintf(report_fd, "suspended\n");
      created.backend->Resume();
      dprintf(report_fd, "resumed\n");
    }
    if (event->kind == InputKind::kTerminate) break;
    if (event->kind == InputKind::kKey && event->key_code == kb::AltX) break;
  }
  created.backend.reset();
  _exit(0);
}

class TerminalBackendTest : public ::testing::Test {
 protected:
  void Start(const std::string& probe_reply, TerminalScreen screen = TerminalScreen::kClassic,
             int columns = 80, int rows = 25) {
    probe_reply_ = probe_reply;
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    child_ = forkpty(&pty_, nullptr, nullptr, &size);
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      close(report[0]);
      RunChild(report[1], config_.path(), screen);
    }
    close(report[1]);
    report_ = report[0];
    ASSERT_TRUE(WaitForReport("ready")) << "output so far: " << output_;
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (pty_ >= 0) close(pty_);
    if (report_ >= 0) close(report_);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(pty_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }

  // Pumps the terminal's output and the child's reports until the reports
  // hold text (or five seconds pass).
  bool WaitForReport(const std::string& text) {
    return Pump([&] { return reports_.find(text) != std::string::npos; });
  }
  bool WaitForOutput(const std::string& text, size_t from) {
    return Pump([&] { return output_.find(text, from) != std::string::npos; });
  }

  template <typename Done>
  bool Pump(Done done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      pollfd fds[2] = {{pty_, POLLIN, 0}, {report_, POLLIN, 0}};
      if (poll(fds, 2, 50) <= 0) continue;
      char buffer[4096];
      if (fds[0].revents & POLLIN) {
        const ssize_t got = read(pty_, buffer, sizeof buffer);
        if (got > 0) output_.append(buffer, static_cast<size_t>(got));
        // Like a slow link, the terminal answers only once the first
        // screen has come.
        const size_t asked = output_.find("\x1b[6n");
        if (!probe_answered_ && asked != std::string::npos &&
            output_.find("Hello", asked) != std::string::npos) {
          probe_answered_ = true;
          if (!probe_reply_.empty()) Type(probe_reply_);
        }
      }
      if (fds[1].revents & POLLIN) {
        const ssize_t got = read(report_, buffer, sizeof buffer);
        if (got > 0) reports_.append(buffer, static_cast<size_t>(got));
      }
      if ((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR)) {
        if (!(fds[0].revents & POLLIN) && !(fds[1].revents & POLLIN)) return done();
      }
    }
    return true;
  }

  int ExitStatus() {
    int status = -1;
    Pump([] { return false; });  // drain until the child closes its side
    waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Types `bytes` and waits until the child has read them all. A pseudo
  // terminal hands what is typed to the child's side a little later (a kernel
  // worker moves it), so an empty input queue right after typing proves
  // nothing: the child is held stopped until the bytes have arrived in its
  // queue, then let go, and the queue watched until it is empty.
  bool TypeAndWaitUntilRead(const std::string& bytes) {
    const int side = open(ptsname(pty_), O_RDWR | O_NOCTTY);
    if (side < 0) return false;
    const auto waiting = [side] {
      int count = 0;
      return ioctl(side, FIONREAD, &count) == 0 ? count : -1;
    };
    int status = 0;
    kill(child_, SIGSTOP);
    const bool stopped = waitpid(child_, &status, WUNTRACED) == child_ && WIFSTOPPED(status);
    Type(bytes);
    const bool arrived =
        stopped && Pump([&] { return waiting() == static_cast<int>(bytes.size()); });
    kill(child_, SIGCONT);
    const bool read_all = arrived && Pump([&] { return waiting() == 0; });
    close(side);
    return read_all;
  }

  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(pty_, TIOCSWINSZ, &size);
  }

  // The remembered answers, as the back end keeps them.
  std::string Answers() const {
    std::ifstream in(config_.path() + "kordex/KORDEX.TRM");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void RememberAnswers(const std::string& text) const {
    std::filesystem::create_directories(config_.path() + "kordex");
    std::ofstream(config_.path() + "kordex/KORDEX.TRM") << text;
  }

  TempDir config_;
  pid_t child_ = -1;
  int pty_ = -1;
  int report_ = -1;
  std::string probe_reply_;
  bool probe_answered_ = false;
  std::string output_;
  std::string reports_;
};

TEST(TerminalHasColoursTest, ReadsTheTerminalDescription) {
  struct Case {
    std::optional<std::string> term;
    bool colours;
  };
  const Case cases[] = {
      {"xterm-256color", true}, {"xterm", true},       {"xterm-mono", false},
      {"dumb", false},          {std::nullopt, false}, {"no-such-terminal-kind", false},
  };
  for (const Case& c : cases) {
    ScopedEnv term("TERM", c.term);
    EXPECT_EQ(TerminalHasColours(), c.colours) << c.term.value_or("(unset)");
  }
}

TEST(TerminalBackendCreateTest, FailsAsAValueWithoutATerminal) {
  EXPECT_EXIT(
      {
        freopen("/dev/null", "r", stdin);
        TerminalBackend::CreateResult created = TerminalBackend::Create();
        _exit(!created.backend && !created.error.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TerminalBackendTest, DrawsAndTurnsMouseReportsOnAndOff) {
  Start("\x1b[1;3R");
  EXPECT_NE(reports_.find("ready 0"), std::string::npos);
  EXPECT_NE(output_.find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos);
  EXPECT_TRUE(WaitForOutput("Hello", 0));
  Type("\x1bx");
  EXPECT_EQ(ExitStatus(), 0);
  const size_t off = output_.find("\x1b[?1006l");
  EXPECT_NE(off, std::string::npos);
  EXPECT_NE(output_.find("\x1b[?1049l", off), std::string::npos);  // main screen again
}

// What the back end asks of the terminal while it has it, and gives back.
struct TerminalRequest {
  const char* name;
  std::string on;
  std::string off;
};

TEST_F(TerminalBackendTest, AsksForUnambiguousKeysAndPastesAndGivesThemBackAroundAShellAndAtExit) {
  const TerminalRequest requests[] = {
      {"unambiguous keys", "\x1b[>4;2m\x1b[>1u", "\x1b[<u\x1b[>4m"},
      {"bracketed paste", "\x1b[?2004h", "\x1b[?2004l"},
  };
  Start("\x1b[1;3R");
  for (const TerminalRequest& request : requests) {
    ASSERT_TRUE(WaitForOutput(request.on, 0)) << request.name << ": " << output_;
  }
  Type("\x1b[20~");  // F9: the child suspends and resumes
  ASSERT_TRUE(WaitForReport("resumed")) << reports_;
  for (const TerminalRequest& request : requests) {
    const size_t first_on = output_.find(request.on);
    const size_t suspended_off = output_.find(request.off, first_on);
    ASSERT_NE(suspended_off, std::string::npos)
        << request.name << " given back while a shell has the terminal";
    ASSERT_TRUE(WaitForOutput(request.on, suspended_off)) << request.name << " asked again";
  }
  Type("\x1b[127;5u\x1b[27;5;104~\x7f");  // Ctrl+Backspace, Ctrl+H, Backspace
  ASSERT_TRUE(WaitForReport("0 0E08")) << reports_;
  EXPECT_NE(reports_.find("0 0E7F 0 0 0\n0 2308 0 0 0\n0 0E08"), std::string::npos) << reports_;
  const size_t before_exit = output_.size();
  Type("\x1bx");
  EXPECT_EQ(ExitStatus(), 0);
  for (const TerminalRequest& request : requests) {
    EXPECT_NE(output_.find(request.off, before_exit), std::string::npos)
        << request.name << " given back at exit";
  }
}

TEST_F(TerminalBackendTest, APasteArrivesAsOneText) {
  Start("\x1b[1;3R");
  Type("a\x1b[200~e|-0-\r\nx\x1b[201~b");
  ASSERT_TRUE(WaitForReport("0 3062")) << reports_;
  EXPECT_NE(reports_.find("0 1E61 0 0 0\npaste e|-0-\r\nx|\n0 3062"), std::string::npos)
      << reports_;
}

// The first screen goes out with the safe glyphs before the answer (which
// this terminal gives only after it), and the answer switches them.
TEST_F(TerminalBackendTest, TheAnswerAfterTheFirstScreenSwitchesToCircledNumbers) {
  Start("\x1b[1;2R");
  EXPECT_NE(reports_.find("ready 0"), std::string::npos);
  const size_t first_hello = output_.find("Hello");
  ASSERT_TRUE(WaitForOutput("Hello", first_hello + 1)) << "drawn again with the new glyphs";
  Type("a");
  ASSERT_TRUE(WaitForReport("fit 1")) << reports_;
  EXPECT_EQ(Answers(), "xterm-256color 1\n");
}

TEST_F(TerminalBackendTest, AnAnswerThatChangesNothingRedrawsNothing) {
  Start("\x1b[1;3R");
  Type("a");
  ASSERT_TRUE(WaitForReport("0 1E61")) << reports_;
  EXPECT_EQ(Answers(), "xterm-256color 0\n");
  EXPECT_EQ(output_.find("Hello", output_.find("Hello") + 1), std::string::npos) << output_;
  EXPECT_EQ(reports_.find("fit"), std::string::npos);
}

TEST_F(TerminalBackendTest, WithoutAnAnswerTheFirstScreenStaysAndKeysArrive) {
  Start("");
  EXPECT_NE(reports_.find("ready 0"), std::string::npos);
  Type("a");
  ASSERT_TRUE(WaitForReport("0 1E61")) << reports_;
  EXPECT_EQ(Answers(), "") << "nothing to remember";
}

TEST_F(TerminalBackendTest, ARememberedAnswerIsUsedAtOnceWithoutAsking) {
  RememberAnswers("vt100 0\nxterm-256color 1\n");
  Start("\x1b[1;3R");
  EXPECT_NE(reports_.find("ready 1"), std::string::npos);
  Type("\x1b[1;2R");  // no question was asked, so this is Shift+F3
  ASSERT_TRUE(WaitForReport("0 5600")) << reports_;
  EXPECT_EQ(output_.find("\x1b[6n"), std::string::npos);
}

TEST_F(TerminalBackendTest, KeysArriveRawAndDecoded) {
  Start("\x1b[1;3R");
  // Ctrl+C, Ctrl+S, Ctrl+Z, Ctrl+O, Ctrl+V, Ctrl+Left, F10, a click, Enter.
  Type("\x03\x13\x1a\x0f\x16\x1b[1;5D\x1b[21~\x1b[<0;10;5M\x1b[<0;10;5m\r");
  ASSERT_TRUE(WaitForReport("0 1C0D")) << reports_;
  EXPECT_NE(reports_.find("0 2E03 0 0 0\n"
                          "0 1F13 0 0 0\n"
                          "0 2C1A 0 0 0\n"
                          "0 180F 0 0 0\n"
                          "0 2F16 0 0 0\n"
                          "0 7300 0 0 0\n"
                          "0 4400 0 0 0\n"
                          "1 0000 9 4 1\n"
                          "2 0000 9 4 0\n"
                          "0 1C0D 0 0 0\n"),
            std::string::npos)
      << reports_;
  Type("\x1b");  // a lone Esc becomes the Esc key after a short wait
  ASSERT_TRUE(WaitForReport("0 011B")) << reports_;
}

TEST_F(TerminalBackendTest, SigtermBecomesATerminateEvent) {
  Start("\x1b[1;3R");
  kill(child_, SIGTERM);
  EXPECT_TRUE(WaitForReport("5 0000")) << reports_;
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(TerminalBackendTest, SmallTerminalShowsNoticeDropsInputAndRedrawsWhenEnlarged) {
  Start("\x1b[1;3R");
  ASSERT_TRUE(WaitForOutput("Hello", 0));
  Resize(70, 20);
  ASSERT_TRUE(WaitForReport("4 0000")) << reports_;
  ASSERT_TRUE(WaitForOutput("80 x 25", 0)) << output_;
  // "5", Alt+X and a click, read while small: none may act.
  ASSERT_TRUE(TypeAndWaitUntilRead("5\x1bx\x1b[<0;10;5M"));
  const size_t notice_end = output_.size();
  Resize(80, 25);
  ASSERT_TRUE(WaitForOutput("Hello", notice_end)) << output_.substr(notice_end);
  Type("7");
  ASSERT_TRUE(WaitForReport("0 0837")) << reports_;
  EXPECT_EQ(reports_.find("0 0635"), std::string::npos) << reports_;
  EXPECT_EQ(reports_.find("0 2D00"), std::string::npos) << reports_;
  EXPECT_EQ(reports_.find("1 0000"), std::string::npos) << reports_;
}

// The classic screen stands in the middle of a 120 x 40 terminal: clicks
// count from its corner, and one beside it is dropped.
TEST_F(TerminalBackendTest, TheClassicScreenIsCentredInALargerTerminal) {
  Start("\x1b[1;3R", TerminalScreen::kClassic, 120, 40);
  ASSERT_TRUE(WaitForOutput("Hello", 0));
  Type("\x1b[<0;5;5M\x1b[<0;5;5m\x1b[<0;31;11M\x1b[<0;31;11m");
  ASSERT_TRUE(WaitForReport("2 0000 10 3 0")) << reports_;
  EXPECT_EQ(reports_.find("1 0000 0 0"), std::string::npos) << "the press beside it is dropped";
  EXPECT_NE(reports_.find("1 0000 10 3 1"), std::string::npos) << reports_;
}

// The full screen takes the terminal's size from 80 x 24 on, up to the cap;
// below it the notice names 80 x 24.
TEST_F(TerminalBackendTest, TheFullScreenFollowsTheTerminalUpToTheCap) {
  Start("\x1b[1;3R", TerminalScreen::kFull, 80, 24);
  ASSERT_TRUE(WaitForOutput("Hello", 0));
  EXPECT_EQ(output_.find("characters"), std::string::npos) << "80 x 24 is enough";
  Resize(1000, 500);
  ASSERT_TRUE(WaitForReport("size 320 120")) << reports_;
  Resize(79, 24);
  ASSERT_TRUE(WaitForOutput("80 x 24 characters", 0)) << output_;
  Resize(150, 50);
  ASSERT_TRUE(WaitForReport("size 150 50")) << reports_;
}

}  // namespace
}  // namespace kordex_test
