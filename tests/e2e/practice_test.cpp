// Practising in the editor in a pseudo-terminal: two bars marked and looped,
// the speed raised twice while the loop plays (the status line's right end
// shows it and the pass), F8, and the speed kept in the configuration file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "kordex_terminal.h"

namespace kordex_e2e {
namespace {

constexpr char kStatus[] =
    " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help";

TEST(PracticeInTheTerminal, TwoMarkedBarsLoopFasterTwiceWhilePlayingAndF8Stops) {
  const std::string stream = (std::filesystem::temp_directory_path() /
                              ("kordex-practice-" + std::to_string(getpid()) + ".raw"))
                                 .string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
  KordexTerminal k("xterm-256color");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_TRUE(k.Started());
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(24) == kStatus; })) << k.Row(24);
  const std::string config = k.Home() + "/config/kordex/KORDEX.CFG";
  const auto config_byte = [&](size_t at) {
    std::ifstream in(config, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > at ? static_cast<int>(static_cast<unsigned char>(bytes[at])) : -1;
  };
  ASSERT_TRUE(k.WaitFor([&] { return config_byte(6) == 1; })) << "the card is found";

  k.Send("3");      // a fret in the first column
  k.Send("\x1bm");  // Alt+M: the song's tempo, 250 so that a pass takes under two seconds
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(24) == " Alt+X Exit"; })) << k.Row(24);
  k.Send("250\r");
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(24) == kStatus; })) << k.Row(24);

  k.Send("\x1b[21~");   // F10: the mark starts at column 1
  k.Send("\x1b[1;5C");  // Ctrl+Right: bar 2
  k.Send("\x1b[1;5C");  // Ctrl+Right: bar 3
  k.Send("\x1b[D");     // Left: the last column of bar 2
  k.Send("\x1b[18~");   // F7: Loop marked
  ASSERT_TRUE(k.WaitFor([&] { return k.Row(24).ends_with(" 100% L1"); })) << k.Row(24);
  EXPECT_FALSE(k.Row(24).ends_with("F1 Help")) << "the speed stands in its place";

  k.Send("\x1b[1;5A");  // Ctrl+Up: 105 %
  k.Send("\x1b[1;5A");  // Ctrl+Up: 110 %
  EXPECT_TRUE(k.WaitFor([&] { return k.Row(24).find(" 110% L") != std::string::npos; }))
      << k.Row(24);
  EXPECT_TRUE(k.WaitFor([&] { return k.Row(24).ends_with(" 110% L2"); }))
      << "the loop jumped back: " << k.Row(24);

  k.Send("\x1b[19~");  // F8
  EXPECT_TRUE(k.WaitFor([&] { return k.Row(24) == kStatus; })) << k.Row(24);
  EXPECT_TRUE(k.WaitFor([&] { return config_byte(19) == 110 / 5; })) << "the speed is kept";
  EXPECT_FALSE(k.ScreenShows("not responding"));

  k.Send("\x1bx");  // Alt+X
  k.Send("n");      // the changed song is not saved
  const std::optional<int> code = k.WaitExit();
  ASSERT_TRUE(code.has_value()) << "still running";
  EXPECT_EQ(*code, 0);
  std::filesystem::remove(stream);
}

}  // namespace
}  // namespace kordex_e2e
