// A system MIDI output port through RtMidi: the ALSA sequencer when it is
// there and offers a matching port, else JACK when a server runs. Messages
// leave at once (the editor calls at each message's ideal time).
#pragma once

#include <rtmidi/RtMidi.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "audio/sound_module_api.h"
#include "jack_watch.h"

struct KordexMidiPort {
  std::unique_ptr<RtMidiOut> out;
  std::string system;       // "ALSA" or "JACK"
  std::string destination;  // the port's name as RtMidi lists it
  std::atomic<bool> failed{false};
  // Why it failed (a fixed text), once it has.
  std::atomic<const char*> failure{nullptr};
  std::chrono::steady_clock::time_point next_check;
  // On JACK: the server's watch, and its cycle count at the latest send.
  sound_module::JackWatch watch;
  uint64_t cycles_at_send = 0;
  // The notes switched on through the port and not yet off, per channel (bit
  // n % 8 of byte n / 8), set before a note-on leaves: the note-offs a crash
  // still sends.
  std::array<std::array<std::atomic<uint8_t>, 16>, 16> sounding{};
  // True while a message is being handed to RtMidi (its buffer is then half
  // written).
  std::atomic<bool> sending{false};
};

namespace sound_module {

// True when `name` is the port to use: it contains `filter` ignoring case,
// or, with an empty filter, it is not a "Midi Through" port.
bool MidiPortMatches(const std::string& name, const std::string& filter);

KordexMidiPort* OpenMidiPort(const char* name_filter, char* error, size_t error_size);
void CloseMidiPort(KordexMidiPort* port);
int SendMidi(KordexMidiPort* port, const uint8_t* bytes, size_t count);
int MidiPortFailed(KordexMidiPort* port);
void MidiPortFailure(KordexMidiPort* port, char* out, size_t size);
void MidiPortName(KordexMidiPort* port, char* out, size_t size);
void SilenceMidiPort(KordexMidiPort* port);

}  // namespace sound_module
