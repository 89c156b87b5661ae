// A system MIDI output port through RtMidi: the ALSA sequencer when it is
// there and offers a matching port, else JACK when a server runs. Messages
// leave at once (the editor calls at each message's ideal time).
#pragma once

#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "audio/sound_module_api.h"

struct KordexMidiPort {
  std::unique_ptr<RtMidiOut> out;
  std::string system;       // "ALSA" or "JACK"
  std::string destination;  // the port's name as RtMidi lists it
  std::atomic<bool> failed{false};
  std::chrono::steady_clock::time_point next_check;
  // On JACK: a client of our own without ports that counts the server's
  // process cycles, and the count at the latest send. RtMidi's client hands
  // its messages over in its process callback, so two cycles after a send
  // they have left (and a new connection is in place).
  jack_client_t* cycle_counter = nullptr;
  std::atomic<uint64_t> cycles{0};
  uint64_t cycles_at_send = 0;
};

namespace sound_module {

// True when `name` is the port to use: it contains `filter` ignoring case,
// or, with an empty filter, it is not a "Midi Through" port.
bool MidiPortMatches(const std::string& name, const std::string& filter);

KordexMidiPort* OpenMidiPort(const char* name_filter, char* error, size_t error_size);
void CloseMidiPort(KordexMidiPort* port);
int SendMidi(KordexMidiPort* port, const uint8_t* bytes, size_t count);
int MidiPortFailed(KordexMidiPort* port);
void MidiPortName(KordexMidiPort* port, char* out, size_t size);

}  // namespace sound_module
