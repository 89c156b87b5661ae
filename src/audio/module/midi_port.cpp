#include "midi_port.h"

#include <jack/jack.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "bounded_call.h"
#include "quiet_libraries.h"

namespace sound_module {

namespace {

constexpr char kClientName[] = "Kordex";
constexpr char kAlsaSequencer[] = "/dev/snd/seq";
// How often Failed looks whether the port is still offered.
constexpr auto kPresenceCheckInterval = std::chrono::milliseconds(250);
// JACK hands messages over at its next period (1,024 frames, 21 ms, by
// default) from a buffer that closing the port throws away, and connects a
// new port at a later period: the note-offs of a stop get a few periods (but
// at most this long) to leave before the port closes, and a new connection
// as many to settle.
constexpr auto kJackDrainTimeout = std::chrono::milliseconds(500);
// Every request to a JACK server waits for its answer, and a stopped server
// never gives one: opening a port (the clients, the connection and its
// settling) and closing one run on a thread of their own, waited for this
// long at most, so that neither playback's worker nor the program's end
// hangs on it.
constexpr auto kJackOpenLimit = std::chrono::milliseconds(2000);
constexpr auto kJackCloseLimit = std::chrono::milliseconds(1000);
// How long the note-offs of a crash get to leave through JACK.
constexpr auto kCrashDrainLimit = std::chrono::milliseconds(200);
// Process cycles a message needs to reach its destination: one for our
// client to hand it to the port, one for the server to deliver it, and two
// more for a loaded server whose cycles run late.
constexpr uint64_t kDrainCycles = 4;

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

void MarkFailed(KordexMidiPort& port, const char* why) {
  const char* none = nullptr;
  port.failure.compare_exchange_strong(none, why);
  port.failed.store(true, std::memory_order_release);
}

// Errors after construction end up here rather than on stderr or in an
// exception: a failed send marks the port failed.
void OnError(RtMidiError::Type type, const std::string& text, void* user) {
  LogLine("RtMidi", text.c_str());
  if (type != RtMidiError::DEBUG_WARNING && user != nullptr) {
    MarkFailed(*static_cast<KordexMidiPort*>(user), "Sending to the MIDI port failed.");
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
        port->watch.Open();
        port->watch.WaitCycles(port->watch.Cycles(), kDrainCycles, kJackDrainTimeout);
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

// Closes the port and both clients and frees it, however long the server
// takes to answer.
void ClosePortNow(KordexMidiPort* port) {
  {
    const QuietStandardError quiet;
    try {
      port->out->closePort();
      port->out.reset();
    } catch (const RtMidiError&) {
    }
  }
  port->watch.Close();
  delete port;
}

struct JackOpening {
  std::unique_ptr<KordexMidiPort> port;
  std::string why = "JACK server not running";
};

// The JACK side of OpenMidiPort, given up on after kJackOpenLimit (a port
// that opens later is closed again on its own thread).
std::unique_ptr<KordexMidiPort> TryJack(const std::string& filter, std::string* why) {
  std::optional<JackOpening> opened = CallWithin<JackOpening>(
      kJackOpenLimit,
      [filter] {
        JackOpening opening;
        if (JackServerRuns()) opening.port = TryApi(RtMidi::UNIX_JACK, filter, &opening.why);
        return opening;
      },
      [](JackOpening& late) {
        if (late.port) ClosePortNow(late.port.release());
      });
  if (!opened) {
    *why = "the JACK server does not answer";
    return nullptr;
  }
  *why = opened->why;
  return std::move(opened->port);
}

bool IsJack(const KordexMidiPort& port) {
  return port.system == "JACK";
}

// Whether the channel message `bytes` switches a note on, or off.
bool IsNoteOn(const uint8_t* bytes, size_t count) {
  return count == 3 && (bytes[0] & 0xF0) == 0x90 && bytes[2] != 0;
}
bool IsNoteOff(const uint8_t* bytes, size_t count) {
  return count == 3 && ((bytes[0] & 0xF0) == 0x80 || ((bytes[0] & 0xF0) == 0x90 && bytes[2] == 0));
}

void MarkSounding(KordexMidiPort& port, const uint8_t* bytes, bool on) {
  const uint8_t channel = bytes[0] & 0x0F;
  const uint8_t note = bytes[1] & 0x7F;
  const auto mask = static_cast<uint8_t>(1u << (note % 8));
  std::atomic<uint8_t>& byte = port.sounding[channel][note / 8];
  if (on) {
    byte.fetch_or(mask, std::memory_order_release);
  } else {
    byte.fetch_and(static_cast<uint8_t>(~mask), std::memory_order_release);
  }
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
  std::string why_jack;
  if (auto port = TryJack(filter, &why_jack)) return port.release();
  CopyText(why_alsa + "; " + why_jack, error, error_size);
  return nullptr;
}

// A port on a JACK server that shut down or stopped answering is left as it
// is: closing its clients talks to the server, and a close that wakes up
// after the server went away fails inside libjack. It stays reachable here
// for the rest of the run (its watch's callbacks point into it).
void AbandonPort(KordexMidiPort* port) {
  static std::mutex mutex;
  static std::vector<std::unique_ptr<KordexMidiPort>>* abandoned =
      new std::vector<std::unique_ptr<KordexMidiPort>>();
  const std::lock_guard<std::mutex> lock(mutex);
  abandoned->emplace_back(port);
}

void CloseMidiPort(KordexMidiPort* port) {
  if (port == nullptr) return;
  if (!IsJack(*port)) {
    ClosePortNow(port);
    return;
  }
  if (port->watch.Trouble(JackWatch::NowNs()) != nullptr) {
    AbandonPort(port);
    return;
  }
  if (!port->failed.load())
    port->watch.WaitCycles(port->cycles_at_send, kDrainCycles, kJackDrainTimeout);
  CallWithin<bool>(kJackCloseLimit, [port] {
    ClosePortNow(port);
    return true;
  });
}

int SendMidi(KordexMidiPort* port, const uint8_t* bytes, size_t count) {
  if (port->failed.load(std::memory_order_relaxed)) return 0;
  port->cycles_at_send = port->watch.Cycles();
  const bool note_on = IsNoteOn(bytes, count);
  if (note_on) MarkSounding(*port, bytes, true);
  port->sending.store(true, std::memory_order_seq_cst);
  try {
    port->out->sendMessage(bytes, count);
  } catch (const RtMidiError&) {
    MarkFailed(*port, "Sending to the MIDI port failed.");
  }
  port->sending.store(false, std::memory_order_seq_cst);
  if (IsNoteOff(bytes, count)) MarkSounding(*port, bytes, false);
  return port->failed.load(std::memory_order_relaxed) ? 0 : 1;
}

int MidiPortFailed(KordexMidiPort* port) {
  if (port->failed.load(std::memory_order_relaxed)) return 1;
  if (IsJack(*port)) {
    if (const char* trouble = port->watch.Trouble(JackWatch::NowNs())) MarkFailed(*port, trouble);
  }
  const auto now = std::chrono::steady_clock::now();
  if (port->failed.load(std::memory_order_relaxed) || now < port->next_check) {
    return port->failed.load(std::memory_order_relaxed) ? 1 : 0;
  }
  port->next_check = now + kPresenceCheckInterval;
  // A port whose program ended is no longer listed; sending to it would go
  // nowhere without an error. (JACK answers this from memory it shares with
  // the client, without a request.)
  const std::vector<std::string> names = PortNames(*port->out);
  if (std::find(names.begin(), names.end(), port->destination) == names.end()) {
    MarkFailed(*port, "The MIDI port has gone.");
  }
  return port->failed.load(std::memory_order_relaxed) ? 1 : 0;
}

void MidiPortFailure(KordexMidiPort* port, char* out, size_t size) {
  const char* why = port->failure.load(std::memory_order_acquire);
  CopyText(why != nullptr ? why : "", out, size);
}

void MidiPortName(KordexMidiPort* port, char* out, size_t size) {
  CopyText(port->system + ": " + port->destination, out, size);
}

void SilenceMidiPort(KordexMidiPort* port) {
  if (port == nullptr || port->out == nullptr || port->failed.load()) return;
  const bool jack = port->watch.IsOpen();
  if (jack && port->watch.Trouble(JackWatch::NowNs()) != nullptr) return;
  // Another thread in the middle of a send finishes it in a moment; the
  // crashed thread itself cannot, and its half-written message would garble
  // what follows.
  const timespec pause{0, 1'000'000};
  for (int i = 0; i < 10 && port->sending.load(); ++i) nanosleep(&pause, nullptr);
  if (port->sending.load()) return;
  const uint64_t since = port->watch.Cycles();
  for (uint8_t channel = 0; channel < 16; ++channel) {
    for (uint8_t note = 0; note < 128; ++note) {
      const uint8_t bits = port->sounding[channel][note / 8].load(std::memory_order_acquire);
      if (((bits >> (note % 8)) & 1) == 0) continue;
      const uint8_t off[3] = {static_cast<uint8_t>(0x80 | channel), note, 0};
      // RtMidi writes a message into JACK's ring buffer, or through the ALSA
      // sequencer's client at once, allocating nothing for three bytes.
      port->out->sendMessage(off, sizeof off);
    }
  }
  if (jack) port->watch.WaitCycles(since, kDrainCycles, kCrashDrainLimit);
}

}  // namespace sound_module
