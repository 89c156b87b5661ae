// Handlers that only note the signal: the batch command looks at the note
// between two pieces of work (a chunk of frames, the start of a write).
#include "os/batch_signals.h"

#include <signal.h>

#include <array>

namespace platform {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t g_caught = 0;

std::array<struct sigaction, kStopSignals.size()> g_saved_stop{};
struct sigaction g_saved_file_size {};

void NoteStopSignal(int signal) {
  if (g_caught == 0) g_caught = signal;
}

}  // namespace

BatchSignals::BatchSignals() {
  g_caught = 0;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], &action, &g_saved_stop[i]);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &g_saved_file_size);
}

BatchSignals::~BatchSignals() {
  for (size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], &g_saved_stop[i], nullptr);
  }
  sigaction(SIGXFSZ, &g_saved_file_size, nullptr);
}

int BatchSignals::Caught() {
  return g_caught;
}

int ExitStatusForSignal(int signal) {
  return 128 + signal;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace platform
