// A program that crashes while notes sound on a JACK MIDI port leaves none
// sounding: its crash handler sends the note-offs the port prepared and gives
// the server a moment to deliver them (the test's own jackd, as in
// midi_port_output_test.cpp, with jack_midi_dump recording).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

#include "support/sound/midi_test_tools.h"
#include "support/temp_dir.h"

namespace kordex_test {
namespace {

TEST(JackMidiCrashTest, ACrashWhileNotesSoundSendsTheirNoteOffs) {
#ifdef KORDEX_THREAD_SANITIZED
  // As for the other real-time JACK test: under ThreadSanitizer the server
  // drops the cycle its first look at libjack's ring buffer holds up.
  GTEST_SKIP() << "real-time JACK delivery is checked without ThreadSanitizer";
#endif
  if (!JackServer::Installed()) GTEST_SKIP() << "jackd2's programs are not installed";
  TempDir dir;
  JackServer jackd(dir.path());
  ASSERT_TRUE(jackd.Running()) << "jackd did not start: " << dir.Read("jackd-errors.txt");
  const ScopedEnv port("KORDEX_MIDI_PORT", std::string("midi-monitor"));
  std::unique_ptr<ChildProcess> monitor = StartJackMonitor(dir.path());
  ASSERT_TRUE(monitor != nullptr) << dir.Read("dump-errors.txt");

  ChildProcess player({KORDEX_MIDI_CRASH_PLAYER}, dir.path() + "player.txt",
                      dir.path() + "player-errors.txt");
  ASSERT_TRUE(player.Started());
  const int status = player.WaitStatus();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV)
      << "status " << status << ": " << dir.Read("player-errors.txt");
  monitor->Stop(SIGINT);  // it writes out what it holds on the way out

  // Per channel and note: how many times it was switched on and off.
  std::map<std::string, std::pair<int, int>> counts;
  const std::vector<Recorded> recorded = ParseDump(dir.Read("dump.txt"));
  for (const Recorded& message : recorded) {
    if (message.bytes.size() < 8) continue;
    const std::string key = message.bytes.substr(1, 4);  // channel digit, note
    const bool on = message.bytes[0] == '9' && message.bytes.substr(6, 2) != "00";
    (on ? counts[key].first : counts[key].second) += 1;
  }
  ASSERT_EQ(counts.size(), 6u) << dir.Read("dump.txt");
  for (const auto& [note, on_off] : counts) {
    EXPECT_EQ(on_off, std::make_pair(1, 1)) << "channel and note " << note << "\n"
                                            << dir.Read("dump.txt");
  }
}

}  // namespace
}  // namespace kordex_test
