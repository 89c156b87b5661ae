#include "midi_port.h"

#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>
#include <vector>

#include "quiet_libraries.h"

namespace sound_module {

namespace {

constexpr char kClientName[] = "Kordex";
constexpr char kAlsaSequencer[] = "/dev/snd/seq";
// How often Failed looks whether the port is still offered.
constexpr auto kPresenceCheckInterval = std::chrono::milliseconds(250);
// JACK hands messages over at its next period (1,024 frames, 21 ms, by
// default) from a buffer that closing the port throws away, and connects a
// new port at a later period: the note-offs of a stop get two periods (but at
// most this long) to leave before the port closes, and a new connection two
// periods to settle.
constexpr auto kJackDrainTimeout = std::chrono::milliseconds(500);

void CopyText(const std::string& text, char* out, size_t size) {
  if (out == nullptr || size == 0) return;
  std::strncpy(out, text.c_str(), size - 1);
  out[size - 1] = '\0';
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Errors after construction end up here rather than on stderr or in an
// exception: a failed send marks the port failed.
void OnError(RtMidiError::Type type, const std::string& text, void* user) {
  LogLine("RtMidi", text.c_str());
  if (type != RtMidiError::DEBUG_WARNING && user != nullptr) {
    static_cast<KordexMidiPort*>(user)->failed.store(true, std::memory_order_relaxed);
  }
}

// The output ports RtMidi lists; empty when it cannot list them.
std::vector<std::string> PortNames(RtMidiOut& out) {
  std::vector<std::string> names;
  try {
    const unsigned count = out.getPortCount();
    for (unsigned i = 0; i < count; ++i) names.push_back(out.getPortName(i));
  } catch (const RtMidiError&) {
    names.clear();
  }
  return names;
}

int CountCycle(jack_nframes_t, void* user) {
  static_cast<KordexMidiPort*>(user)->cycles.fetch_add(1, std::memory_order_release);
  return 0;
}

void StartCycleCounter(KordexMidiPort& port) {
  port.cycle_counter = jack_client_open("Kordex cycles", JackNoStartServer, nullptr);
  if (port.cycle_counter == nullptr) return;
  jack_set_process_callback(port.cycle_counter, CountCycle, &port);
  if (jack_activate(port.cycle_counter) != 0) {
    jack_client_close(port.cycle_counter);
    port.cycle_counter = nullptr;
  }
}

// Process cycles a message needs to reach its destination: one for our
// client to hand it to the port, one for the server to deliver it, and two
// more for a loaded server whose cycles run late.
constexpr uint64_t kDrainCycles = 4;

// Waits until the server has run kDrainCycles process cycles after `since`,
// at most kJackDrainTimeout (a stalled server); without a counter, that long.
void WaitDrainCycles(const KordexMidiPort& port, uint64_t since) {
  const auto give_up = std::chrono::steady_clock::now() + kJackDrainTimeout;
  while (std::chrono::steady_clock::now() < give_up) {
    if (port.cycle_counter != nullptr &&
        port.cycles.load(std::memory_order_acquire) >= since + kDrainCycles) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Opens the first matching port of one system; null when the system is not
// there or offers none.
std::unique_ptr<KordexMidiPort> TryApi(RtMidi::Api api, const std::string& filter,
                                       std::string* why) {
  const QuietStandardError quiet;
  auto port = std::make_unique<KordexMidiPort>();
  port->system = api == RtMidi::LINUX_ALSA ? "ALSA" : "JACK";
  try {
    port->out = std::make_unique<RtMidiOut>(api, kClientName);
    port->out->setErrorCallback(OnError, port.get());
    const std::vector<std::string> names = PortNames(*port->out);
    for (unsigned i = 0; i < names.size(); ++i) {
      if (!MidiPortMatches(names[i], filter)) continue;
      port->out->openPort(i, kClientName);
      if (!port->out->isPortOpen() || port->failed.load()) break;
      port->destination = names[i];
      // JACK makes the connection at a later period; what is sent before
      // then would be lost.
      if (api == RtMidi::UNIX_JACK) {
        StartCycleCounter(*port);
        WaitDrainCycles(*port, port->cycles.load());
      }
      port->next_check = std::chrono::steady_clock::now() + kPresenceCheckInterval;
      return port;
    }
    *why = port->system +
           (names.empty() ? " offers no MIDI output port" : " offers no matching MIDI output port");
  } catch (const RtMidiError& error) {
    *why = port->system + ": " + error.getMessage();
  }
  return nullptr;
}

// Whether a JACK server answers. RtMidi's JACK client, made without one,
// tries again (and leaks a buffer) at every question asked of it.
bool JackServerRuns() {
  jack_status_t status{};
  jack_client_t* client = jack_client_open("Kordex", JackNoStartServer, &status);
  if (client == nullptr) return false;
  jack_client_close(client);
  return true;
}

}  // namespace

bool MidiPortMatches(const std::string& name, const std::string& filter) {
  if (filter.empty()) return Lower(name).find("midi through") == std::string::npos;
  return Lower(name).find(Lower(filter)) != std::string::npos;
}

KordexMidiPort* OpenMidiPort(const char* name_filter, char* error, size_t error_size) {
  QuietMidiLibraries();
  const std::string filter = name_filter != nullptr ? name_filter : "";
  std::string why_alsa = "the ALSA sequencer is missing";
  // RtMidi's ALSA client throws (after printing) without the sequencer
  // device, and its default choice never goes on to JACK: look first.
  if (access(kAlsaSequencer, R_OK | W_OK) == 0) {
    if (auto port = TryApi(RtMidi::LINUX_ALSA, filter, &why_alsa)) return port.release();
  }
  std::string why_jack = "JACK server not running";
  if (JackServerRuns()) {
    if (auto port = TryApi(RtMidi::UNIX_JACK, filter, &why_jack)) return port.release();
  }
  CopyText(why_alsa + "; " + why_jack, error, error_size);
  return nullptr;
}

void CloseMidiPort(KordexMidiPort* port) {
  if (port == nullptr) return;
  if (port->system == "JACK" && !port->failed.load() &&
      port->cycles.load(std::memory_order_acquire) < port->cycles_at_send + kDrainCycles) {
    WaitDrainCycles(*port, port->cycles_at_send);
  }
  {
    const QuietStandardError quiet;
    try {
      port->out->closePort();
      port->out.reset();
    } catch (const RtMidiError&) {
    }
  }
  if (port->cycle_counter != nullptr) jack_client_close(port->cycle_counter);
  delete port;
}

int SendMidi(KordexMidiPort* port, const uint8_t* bytes, size_t count) {
  if (port->failed.load(std::memory_order_relaxed)) return 0;
  port->cycles_at_send = port->cycles.load(std::memory_order_acquire);
  try {
    port->out->sendMessage(bytes, count);
  } catch (const RtMidiError&) {
    port->failed.store(true, std::memory_order_relaxed);
  }
  return port->failed.load(std::memory_order_relaxed) ? 0 : 1;
}

int MidiPortFailed(KordexMidiPort* port) {
  if (port->failed.load(std::memory_order_relaxed)) return 1;
  const auto now = std::chrono::steady_clock::now();
  if (now < port->next_check) return 0;
  port->next_check = now + kPresenceCheckInterval;
  // A port whose program ended (or a JACK server that stopped) is no longer
  // listed; sending to it would go nowhere without an error.
  const std::vector<std::string> names = PortNames(*port->out);
  if (std::find(names.begin(), names.end(), port->destination) == names.end()) {
    port->failed.store(true, std::memory_order_relaxed);
  }
  return port->failed.load(std::memory_order_relaxed) ? 1 : 0;
}

void MidiPortName(KordexMidiPort* port, char* out, size_t size) {
  CopyText(port->system + ": " + port->destination, out, size);
}

}  // namespace sound_module
