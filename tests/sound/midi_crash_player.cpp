// For midi_port_crash_test.cpp: opens the MIDI port $KORDEX_MIDI_PORT names,
// switches six notes on (and one of them off again), and crashes with
// SIGSEGV through a handler that does what the editor's does with the
// notes: it runs the crash actions, then ends by the signal.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/midi_port.h"
#include "os/crash_note.h"

namespace {

void CrashHandler(int sig) {
  platform::RunCrashActions();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

int main() {
  const char* filter = std::getenv("KORDEX_MIDI_PORT");
  platform::MidiPort port;
  std::string why;
  if (!port.Open(filter != nullptr ? filter : "", &why)) return 2;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = CrashHandler;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(SIGSEGV, &action, nullptr);

  const uint8_t notes[][3] = {{0x90, 40, 100}, {0x90, 45, 100}, {0x90, 50, 100},
                              {0x91, 52, 90},  {0x91, 55, 90},  {0x92, 64, 80}};
  for (const auto& note : notes) port.Send(note, 3);
  const uint8_t one_off[3] = {0x91, 55, 0};
  port.Send(one_off, 3);
  // The messages leave at the server's next cycles.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  raise(SIGSEGV);
  return 1;
}
