// The built editor in a pseudo-terminal of 80 x 25, read back through a
// terminal emulator: what a person sees at start, in the File menu and after
// Alt+X, and the refusal on a terminal without colours.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kordex_terminal.h"
#include "support/font_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace kordex_test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kordex_e2e::kColumns;
using kordex_e2e::KordexTerminal;
using kordex_e2e::kRows;

const std::string kTitles = "  File  Edit  Move  Effect  Track  Play";
const std::string kStatus =
    " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help";

TEST(KordexTerminal, StartsWithMenuWindowAndStatusLineAndEndsWithTheBanner) {
  KordexTerminal k("xterm-256color");
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles && k.Row(24) == kStatus; }))
      << k.Row(0) << "\n"
      << k.Row(24);
  EXPECT_NE(k.Row(1).find(" Untitled "), std::string::npos) << k.Row(1);
  EXPECT_EQ(k.Row(1).find("╔"), 0u) << k.Row(1);
  EXPECT_NE(k.Row(23).find("Track: 1"), std::string::npos) << k.Row(23);

  k.Send(
      "\x1b"
      "f");  // Alt+F
  EXPECT_TRUE(k.WaitFor([&] { return k.ScreenShows("Exit          Alt+X"); }));
  EXPECT_TRUE(k.ScreenShows("Open...          F3"));
  EXPECT_TRUE(k.WaitFor([&] { return k.Row(24) == " Alt+X Exit │ Create a new file"; }))
      << k.Row(24);

  k.Send(
      "\x1b"
      "x");  // Alt+X: the menu's hot key works with the box open
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(k.LastLine(), "Kordex version 1.2 - tablature editor");
  EXPECT_FALSE(k.ScreenShows("File  Edit")) << "the editor's screen is gone";
}

// The first start finds the card through SDL's disk driver (in a child
// process, once the screen is up) and stores "Adlib compatible"; F6 then
// opens the device and its stream reaches the file, F8 stops, and no library
// writes over the editor.
TEST(KordexTerminal, TheFirstStartFindsTheCardAndPlaybackReachesTheAudioDevice) {
  const std::string stream =
      (std::filesystem::temp_directory_path() / ("kordex-e2e-" + std::to_string(getpid()) + ".raw"))
          .string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
  KordexTerminal k("xterm-256color");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(24) == kStatus; })) << k.Row(24);
  const std::string config = k.Home() + "/config/kordex/KORDEX.CFG";
  const auto card_stored = [&] {
    std::ifstream in(config, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > 7 && bytes[6] == 1 && bytes[7] == 0;
  };
  EXPECT_TRUE(k.WaitFor(card_stored)) << "the card is \"Adlib compatible\"";

  EXPECT_EQ(k.Maps().find("libSDL2"), std::string::npos) << "only the child loaded the audio";
  std::filesystem::remove(stream);  // what the detection's device wrote

  k.Send("\x1b[17~");  // F6
  EXPECT_TRUE(k.WaitFor([&] {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(stream, error);
    return !error && size > 48'000;  // a quarter of a second
  })) << "the stream runs";
  EXPECT_NE(k.Maps().find("libSDL2"), std::string::npos) << "playback loads the sound module";
  k.Send("\x1b[19~");  // F8
  EXPECT_FALSE(k.ScreenShows("ALSA"));
  EXPECT_FALSE(k.ScreenShows("SDL"));
  EXPECT_FALSE(k.ScreenShows("not responding"));
  k.Send(
      "\x1b"
      "x");  // Alt+X
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, 0);
  std::filesystem::remove(stream);
}

TEST(KordexTerminal, ATerminalWithoutColoursIsRefusedWithoutTouchingIt) {
  KordexTerminal k("dumb");
  ASSERT_TRUE(k.Started());
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(k.Output(), "Kordex requires a VGA.\r\nTERM=dumb has no colours\r\n")
      << "the shell's prompt starts on a new line";
}

// What a refused start writes to its standard output and error, each
// redirected to a file of its own; standard input is a terminal (a pseudo-
// terminal's slave side) or /dev/null.
struct RedirectedRun {
  int code = -1;
  std::string out;
  std::string err;
};

RedirectedRun RunRedirected(const std::string& term, bool input_is_terminal) {
  const kordex_test::TempDir dir;
  int master = -1;
  int slave = -1;
  if (input_is_terminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
  const std::string out = dir.File("out");
  const std::string err = dir.File("err");
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("TERM", term.c_str(), 1);
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.path() + "config").c_str(), 1);
    const int in_fd = input_is_terminal ? slave : open("/dev/null", O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    execl(KORDEX_BINARY, KORDEX_BINARY, "--terminal", static_cast<char*>(nullptr));
    _exit(127);
  }
  RedirectedRun run;
  int status = 0;
  waitpid(pid, &status, 0);
  if (input_is_terminal) {
    close(slave);
    close(master);
  }
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = dir.Read("out");
  run.err = dir.Read("err");
  return run;
}

TEST(KordexTerminal, ARefusalGoesToStandardErrorWithItsReason) {
  struct Case {
    const char* term;
    bool input_is_terminal;
    const char* err;
  };
  const Case cases[] = {
      {"vt100", true, "Kordex requires a VGA.\nTERM=vt100 has no colours\n"},
      {"xterm-256color", true, "Kordex needs a terminal.\nstandard output is not a terminal\n"},
      {"xterm-256color", false,
       "Kordex needs a terminal.\nstandard input and output are not a terminal\n"},
  };
  for (const Case& c : cases) {
    const RedirectedRun run = RunRedirected(c.term, c.input_is_terminal);
    EXPECT_EQ(run.code, 1) << c.term;
    EXPECT_EQ(run.out, "") << c.term;
    EXPECT_EQ(run.err, c.err) << c.term;
  }
}

// Frets 2, 12 and 22 typed in the plain style (the default on the Linux
// console, chosen with KORDEX_FRETS elsewhere): 12 is reversed, 22 takes
// another colour, underlined only where the terminal can underline in colour.
struct PlainTerminal {
  const char* term;
  const char* frets;
  bool underline;
};

void PrintTo(const PlainTerminal& terminal, std::ostream* out) {
  *out << terminal.term;
}

class PlainFretsTest : public testing::TestWithParam<PlainTerminal> {};

TEST_P(PlainFretsTest, TwoDigitFretsAreMarked) {
  std::vector<std::pair<std::string, std::string>> env;
  if (GetParam().frets != nullptr) env.emplace_back("KORDEX_FRETS", GetParam().frets);
  KordexTerminal k(GetParam().term, env);
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles; })) << k.Row(0);
  k.Send("2\x1b[C12\x1b[C22");
  int row = -1;
  std::vector<int> columns;
  ASSERT_TRUE(k.WaitFor([&] {
    for (int y = 2; y < 23; ++y) {
      std::vector<int> twos;
      for (int x = 0; x < 80; ++x) {
        if (k.Cell(y, x).chars[0] == '2') twos.push_back(x);
      }
      if (twos.size() == 3) {
        row = y;
        columns = twos;
        return true;
      }
    }
    return false;
  }));
  const VTermScreenCell two = k.Cell(row, columns[0]);
  const VTermScreenCell twelve = k.Cell(row, columns[1]);
  const VTermScreenCell twenty_two = k.Cell(row, columns[2]);
  EXPECT_FALSE(two.attrs.reverse);
  EXPECT_TRUE(twelve.attrs.reverse);
  EXPECT_FALSE(twenty_two.attrs.reverse);
  EXPECT_FALSE(vterm_color_is_equal(&two.fg, &twenty_two.fg)) << "22 has a colour of its own";
  EXPECT_TRUE(vterm_color_is_equal(&two.bg, &twenty_two.bg));
  EXPECT_FALSE(two.attrs.underline || twelve.attrs.underline);
  EXPECT_EQ(twenty_two.attrs.underline != 0, GetParam().underline);
  k.Send("\x1bx");  // Alt+X: the song is modified, so the question comes
  EXPECT_TRUE(k.WaitFor([&] { return k.ScreenShows("modified"); }));
}

INSTANTIATE_TEST_SUITE_P(KordexTerminal, PlainFretsTest,
                         testing::Values(PlainTerminal{"linux", nullptr, false},
                                         PlainTerminal{"xterm-256color", "plain", true}),
                         [](const testing::TestParamInfo<PlainTerminal>& case_info) {
                           std::string name = case_info.param.term;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// The first start decides the fret style from the installed fonts, asked of
// fontconfig (pointed at a font directory made here) while the editor runs:
// plain over SSH whatever the fonts, plain without a font that draws the
// circled numbers 10 to 20, circled with one; the answer is remembered.
TEST(KordexTerminal, TheFirstStartTakesCircledFretsOnlyFromALocalFont) {
  struct Case {
    const char* what;
    bool ssh;
    bool circled_font;
    const char* remembered;  // the fonts' line of KORDEX.TRM, "" for none
  };
  const Case cases[] = {
      {"under SSH", true, true, ""},
      {"without a circled font", false, false, ":fonts 0"},
      {"with a circled font", false, true, ":fonts 1"},
  };
  for (const Case& c : cases) {
    const kordex_test::TempDir fonts;
    const std::string config = kordex_test::WriteFontConfig(
        fonts, c.circled_font ? kordex_test::CircledTenToTwenty() : std::vector<char32_t>{});
    std::vector<std::pair<std::string, std::string>> env = {{"FONTCONFIG_FILE", config}};
    if (c.ssh) env.emplace_back("SSH_CONNECTION", "192.0.2.7 50022 192.0.2.1 22");
    KordexTerminal k("xterm-256color", env);
    ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles; })) << c.what;
    const auto remembered = [&] {
      std::ifstream in(k.Home() + "config/kordex/KORDEX.TRM");
      for (std::string line; std::getline(in, line);) {
        if (line.starts_with(":fonts")) return line;
      }
      return std::string();
    };
    if (c.remembered[0] != '\0') {
      ASSERT_TRUE(k.WaitFor([&] { return remembered() == c.remembered; })) << c.what;
    }
    k.Send("12");
    const auto circled = [&] { return k.ScreenShows("\u246B"); };  // circled twelve
    const auto plain = [&] {
      for (int y = 2; y < 23; ++y) {
        for (int x = 0; x < kColumns; ++x) {
          if (k.Cell(y, x).chars[0] == '2' && k.Cell(y, x).attrs.reverse) return true;
        }
      }
      return false;
    };
    if (c.circled_font && !c.ssh) {
      EXPECT_TRUE(k.WaitFor(circled)) << c.what;
    } else {
      EXPECT_TRUE(k.WaitFor(plain)) << c.what;
      EXPECT_FALSE(circled()) << c.what;
    }
    EXPECT_EQ(remembered(), c.remembered) << c.what;
  }
}

// A newcomer's first minute in a real terminal: a fret, Ctrl+Z takes it back
// (the song is unmodified again, so Alt+X asks nothing), F1 shows the help.
TEST(KordexTerminal, CtrlZUndoesAFretAndF1ShowsTheHelp) {
  KordexTerminal k("xterm-256color");
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles; })) << k.Row(0);
  k.Send("5");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("5-"); }));
  k.Send("\x1a");  // Ctrl+Z
  ASSERT_TRUE(k.WaitFor([&] { return !k.ScreenShows("5-"); }));
  k.Send("\x1bOP");  // F1
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows(" Help "); }));
  EXPECT_TRUE(k.WaitFor([&] { return k.ScreenShows("Ctrl+Z / Ctrl+Y"); }));
  k.Send("\x1b");  // Esc
  ASSERT_TRUE(k.WaitFor([&] { return !k.ScreenShows(" Help "); }));
  k.Send("\x1bx");  // Alt+X
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value()) << "a question stopped the exit";
  EXPECT_EQ(*code, 0);
}

TEST(KordexTerminal, AMissingFileNamesTheNewSongWhichF2SavesAndTheNextStartOpens) {
  std::string song;
  {
    KordexTerminal k("xterm-256color", {}, nullptr, {"@HOMEnew.kdx"});
    ASSERT_TRUE(k.Started());
    ASSERT_TRUE(k.WaitFor([&] { return k.Row(1).find(" new.kdx ") != std::string::npos; }))
        << k.Row(1);
    k.Send("5");
    ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("5-"); }));
    k.Send("\x1bOQ");  // F2: saved under the name, no dialog
    k.Send("\x1bx");   // Alt+X asks nothing once the song is saved
    const std::optional<int> code = k.WaitExit();
    ASSERT_TRUE(code.has_value()) << "a question stopped the exit";
    EXPECT_EQ(*code, 0);
    std::ifstream saved(k.Home() + "new.kdx", std::ios::binary);
    song.assign(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(song.substr(0, 3), "KDX");

  KordexTerminal again("xterm-256color", {},
                       [&song](const std::string& home) {
                         std::ofstream(home + "song.kdx", std::ios::binary) << song;
                       },
                       {"@HOMEsong.kdx"});
  ASSERT_TRUE(again.Started());
  EXPECT_TRUE(again.WaitFor([&] { return again.ScreenShows("5-"); }));
  EXPECT_NE(again.Row(1).find(" song.kdx "), std::string::npos) << again.Row(1);
}

// Starts the editor, waits for its screen and changes the song (a fret on
// the low E string), so that there is something to lose.
void StartWithAChangedSong(KordexTerminal& k) {
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(24) == kStatus; })) << k.Row(24);
  k.Send("5");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("E 5---"); })) << k.Row(9);
}

// The screen after the end: the editor's image gone, the recovery line last.
void ExpectKeptSongAndRestoredTerminal(KordexTerminal& k, const std::string& what) {
  const std::string copy =
      (std::filesystem::path(k.Home()) / "config/kordex/KORDEX-RECOVERED.KDX").string();
  EXPECT_TRUE(std::filesystem::exists(copy)) << what;
  EXPECT_NE(k.Output().find("The modified song was saved as " + copy + "."), std::string::npos)
      << what;
  EXPECT_EQ(k.LastLine(), "Kordex version 1.2 - tablature editor") << what;
  EXPECT_FALSE(k.ScreenShows("File  Edit")) << what << ": the editor's screen is gone";
  EXPECT_NE(k.Output().rfind("\x1b[?1000l"), std::string::npos) << what << ": mouse reports off";
}

TEST(KordexTerminal, EverySignalThatEndsTheEditorKeepsTheSongAndTheTerminal) {
  const std::pair<int, const char*> signals[] = {
      {SIGTERM, "SIGTERM"},     {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},
      {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"}, {SIGXCPU, "SIGXCPU"},
      {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
  };
  for (const auto& [sig, name] : signals) {
    KordexTerminal k("xterm-256color");
    StartWithAChangedSong(k);
    kill(k.Pid(), sig);
    const std::optional<int> code = k.WaitExit();
    ASSERT_TRUE(code.has_value()) << name << ": still running";
    EXPECT_EQ(*code, 0) << name;
    ExpectKeptSongAndRestoredTerminal(k, name);
  }
}

TEST(KordexTerminal, SigpipeAndSigxfszDoNotEndTheEditor) {
  KordexTerminal k("xterm-256color");
  StartWithAChangedSong(k);
  kill(k.Pid(), SIGPIPE);
  kill(k.Pid(), SIGXFSZ);
  k.Send("7");
  EXPECT_TRUE(k.WaitFor([&] { return k.ScreenShows("E 7---"); })) << k.Row(9);
  int status = 0;
  EXPECT_EQ(waitpid(k.Pid(), &status, WNOHANG), 0) << "still running";
}

// A stand-in program that asks the editor to end while the editor waits for
// it, and then hangs until a SIGTERM, which it notes in path + ".signalled".
void WriteHangingStandIn(const std::string& path) {
  {
    std::ofstream script(path);
    script << "#!/bin/sh\n"
           << "trap 'echo TERM > " << path << ".signalled; kill $!; exit 1' TERM\n"
           << "sleep 30 </dev/null >/dev/null 2>&1 &\n"
           << "kill -TERM $PPID\n"
           << "wait\n";
  }
  chmod(path.c_str(), 0755);
}

// The DOS shell says how to come back before the shell's first word.
TEST(KordexTerminal, TheShellIsPrecededByHowToReturn) {
  KordexTerminal k("xterm-256color", {{"SHELL", "@HOME/shell"}}, [](const std::string& home) {
    std::ofstream(home + "/shell") << "#!/bin/sh\necho shell-ran\n";
    chmod((home + "/shell").c_str(), 0755);
  });
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles; })) << k.Row(0);
  k.Send(
      "\x1b"
      "f");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("DOS shell"); }));
  k.Send("d");
  ASSERT_TRUE(k.WaitFor([&] { return k.Output().find("shell-ran") != std::string::npos; }));
  EXPECT_NE(k.Output().find("Type exit to return to Kordex.\r\nshell-ran"), std::string::npos)
      << k.Output();
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(0) == kTitles; })) << "back in the editor";
  k.Send("\x1bx");
  EXPECT_EQ(k.WaitExit(), std::optional<int>(0));
}

TEST(KordexTerminal, ATerminateRequestWhileTheShellRunsIsHonouredAtOnce) {
  KordexTerminal k("xterm-256color", {{"SHELL", "@HOME/hanging-shell"}},
                   [](const std::string& home) { WriteHangingStandIn(home + "/hanging-shell"); });
  StartWithAChangedSong(k);
  k.Send(
      "\x1b"
      "f");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("DOS shell"); }));
  const auto asked = Clock::now();
  k.Send("d");
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_LT(Clock::now() - asked, 3s) << "the hanging shell did not hold the editor up";
  ExpectKeptSongAndRestoredTerminal(k, "shell");
  EXPECT_TRUE(std::filesystem::exists(k.Home() + "/hanging-shell.signalled"));
}

TEST(KordexTerminal, ATerminateRequestWhilePrintingIsHonouredAtOnce) {
  KordexTerminal k("xterm-256color", {{"PATH", "@HOME/bin:/usr/bin:/bin"}},
                   [](const std::string& home) {
                     std::filesystem::create_directory(home + "/bin");
                     WriteHangingStandIn(home + "/bin/lpr");
                   });
  StartWithAChangedSong(k);
  k.Send(
      "\x1b"
      "f");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("Print..."); }));
  k.Send("p");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("Cancel"); })) << "the print settings";
  const auto asked = Clock::now();
  k.Send("\r");
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_LT(Clock::now() - asked, 3s) << "the hanging lpr did not hold the editor up";
  ExpectKeptSongAndRestoredTerminal(k, "print");
  EXPECT_TRUE(std::filesystem::exists(k.Home() + "/bin/lpr.signalled"));
}

// The untitled song's recovery copy in the temporary home.
std::string UntitledCopy(const KordexTerminal& k) {
  return (std::filesystem::path(k.Home()) / "config/kordex/KORDEX-RECOVERED.KDX").string();
}

// The editor's 30 s delay before a copy, shortened for these tests.
const std::pair<std::string, std::string> kShortCopyDelay = {"KORDEX_TEST_RECOVERY_DELAY_MS",
                                                             "1000"};

bool Exists(const std::string& path) {
  return std::filesystem::exists(path);
}

// A kill -9 gives the editor no chance to write anything: what survives is
// the copy written after the change (30 s, here shortened). The next start
// offers it.
TEST(KordexTerminal, AfterAKillTheNextStartOffersTheCopyWrittenAfterTheChange) {
  KordexTerminal first("xterm-256color", {kShortCopyDelay});
  StartWithAChangedSong(first);
  EXPECT_FALSE(Exists(UntitledCopy(first))) << "not at once";
  ASSERT_TRUE(first.WaitFor([&] { return Exists(UntitledCopy(first)); }));
  kill(first.Pid(), SIGKILL);
  ASSERT_TRUE(first.WaitExit().has_value());

  KordexTerminal second("xterm-256color", {}, nullptr, {}, first.Home());
  ASSERT_TRUE(second.WaitFor([&] { return second.ScreenShows("A recovered copy of the"); }))
      << second.Row(10);
  second.Send("y");
  ASSERT_TRUE(second.WaitFor([&] { return second.ScreenShows("E 5---"); })) << second.Row(9);
  EXPECT_FALSE(second.ScreenShows("Confirm"));
}

// Two editors on one song keep a copy each: the second is not asked about
// the first's live copy, the first's save leaves the second's copy, and
// after a kill -9 of the second the next start offers its work.
TEST(KordexTerminal, TwoEditorsOnOneSongKeepTheirOwnCopies) {
  KordexTerminal first("xterm-256color", {kShortCopyDelay}, nullptr, {"@HOMESONG.KDX"});
  const std::string song = first.Home() + "SONG.KDX";
  StartWithAChangedSong(first);
  ASSERT_TRUE(first.WaitFor([&] { return Exists(song + ".recovered.KDX"); }));

  KordexTerminal second("xterm-256color", {kShortCopyDelay}, nullptr, {"@HOMESONG.KDX"},
                        first.Home());
  ASSERT_TRUE(second.WaitFor([&] { return second.Row(24) == kStatus; })) << second.Row(24);
  EXPECT_FALSE(second.ScreenShows("A recovered copy")) << "the first editor's copy is live";
  second.Send("7");
  ASSERT_TRUE(second.WaitFor([&] { return second.ScreenShows("E 7---"); })) << second.Row(9);
  ASSERT_TRUE(second.WaitFor([&] { return Exists(song + ".recovered.2.KDX"); }));

  first.Send("\x1bOQ");  // F2: the first editor saves
  ASSERT_TRUE(first.WaitFor([&] { return !Exists(song + ".recovered.KDX"); }))
      << "the first editor's own copy goes";
  EXPECT_TRUE(Exists(song + ".recovered.2.KDX")) << "the second editor's stays";
  kill(second.Pid(), SIGKILL);
  ASSERT_TRUE(second.WaitExit().has_value());

  KordexTerminal third("xterm-256color", {}, nullptr, {"@HOMESONG.KDX"}, first.Home());
  ASSERT_TRUE(third.WaitFor([&] { return third.ScreenShows("A recovered copy of SONG.KDX"); }))
      << third.Row(10);
  third.Send("y");
  ASSERT_TRUE(third.WaitFor([&] { return third.ScreenShows("E 7---"); })) << third.Row(9);
}

// Crash signals put the terminal back and say on stderr where the latest
// copy is, or that there is none yet.
TEST(KordexTerminal, ACrashRestoresTheTerminalAndSaysThereIsNoCopyYet) {
  for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    KordexTerminal k("xterm-256color");
    StartWithAChangedSong(k);
    kill(k.Pid(), sig);
    ASSERT_TRUE(k.WaitExit().has_value()) << sig;
    EXPECT_NE(k.Output().find("Kordex crashed; no recovery copy of the song has been written yet."),
              std::string::npos)
        << sig;
    EXPECT_NE(k.Output().rfind("\x1b[?1000l"), std::string::npos) << sig << ": mouse reports off";
    EXPECT_FALSE(k.ScreenShows("File  Edit")) << sig << ": the editor's screen is gone";
  }
}

TEST(KordexTerminal, ACrashAfterTheCopyNamesIt) {
  KordexTerminal k("xterm-256color", {kShortCopyDelay});
  StartWithAChangedSong(k);
  ASSERT_TRUE(k.WaitFor([&] { return Exists(UntitledCopy(k)); }));
  kill(k.Pid(), SIGSEGV);
  ASSERT_TRUE(k.WaitExit().has_value());
  EXPECT_NE(k.Output().find("Kordex crashed; the last recovery copy is " + UntitledCopy(k) + "."),
            std::string::npos)
      << k.Output().substr(k.Output().size() > 300 ? k.Output().size() - 300 : 0);
}

std::string DecodeBase64(const std::string& text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const char ch : text) {
    const size_t value = kDigits.find(ch);
    if (value == std::string::npos) break;  // '=' ends it
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

TEST(KordexTerminal, CopySendsTheMarkedColumnsOnceAsOsc52) {
  KordexTerminal k("xterm-256color");
  StartWithAChangedSong(k);
  k.Send("\x1b[21~");      // F10: mark on at the 5
  k.Send("\x1b[C\x1b[C");  // two columns right
  k.Send("7");
  ASSERT_TRUE(k.WaitFor([&] { return k.ScreenShows("E 5-7"); })) << k.Row(9);
  k.Send("\x03");  // Ctrl+C
  const std::string start = "\x1b]52;c;";
  ASSERT_TRUE(k.WaitFor([&] {
    const size_t at = k.Output().find(start);
    return at != std::string::npos && k.Output().find('\a', at) != std::string::npos;
  }));
  const size_t at = k.Output().find(start) + start.size();
  const std::string text = DecodeBase64(k.Output().substr(at, k.Output().find('\a', at) - at));
  EXPECT_NE(text.find("\n[This was created with Kordex version 1.2]\n"), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << "LF line ends: " << text;
  // The low E string's line is the last: the three columns, then the bar.
  const size_t low_e = text.rfind("\nE :");
  ASSERT_NE(low_e, std::string::npos) << text;
  EXPECT_EQ(text.substr(low_e), "\nE :5-7|\n") << text;
  EXPECT_EQ(k.Output().find(start, at), std::string::npos) << "sent once";
}

// The circled-number question is asked once per terminal type: the answer
// is remembered, and the next start uses it without asking.
TEST(KordexTerminal, TheTerminalsAnswerIsRememberedAndNotAskedForAgain) {
  const std::string answers = "config/kordex/KORDEX.TRM";
  KordexTerminal first("xterm-256color");
  ASSERT_TRUE(first.WaitFor([&] { return first.Row(24) == kStatus; }));
  EXPECT_NE(first.Output().find("\x1b[6n"), std::string::npos) << "asked";
  ASSERT_TRUE(first.WaitFor([&] {
    std::ifstream in(first.Home() + answers);
    std::string line;
    return std::getline(in, line) && line.starts_with("xterm-256color ");
  }));
  first.Send("\x1bx");
  ASSERT_TRUE(first.WaitExit().has_value());

  KordexTerminal second("xterm-256color", {}, nullptr, {}, first.Home());
  ASSERT_TRUE(second.WaitFor([&] { return second.Row(24) == kStatus; }));
  EXPECT_EQ(second.Output().find("\x1b[6n"), std::string::npos) << "not asked again";
}

}  // namespace
