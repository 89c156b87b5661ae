// A system MIDI output port, as the editor sees it: the sound module's RtMidi
// client "Kordex" on the ALSA sequencer or on JACK, opened when playback
// starts and closed when it ends. Messages leave at the moment Send is called.
// While it is open a crash still switches off the notes it sounds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/sound_module_api.h"

namespace platform {

class MidiPort {
 public:
  explicit MidiPort(std::string module_file = KORDEX_SOUND_MODULE_FILE);
  ~MidiPort();
  MidiPort(const MidiPort&) = delete;
  MidiPort& operator=(const MidiPort&) = delete;

  // Loads the module (first time only) and opens the first output port whose
  // name contains `name_filter` ignoring case, or with an empty filter the
  // first that is not a "Midi Through" port. False with the reason in `why`
  // when the module is missing or no such port opens.
  bool Open(const std::string& name_filter, std::string* why = nullptr);
  void Close();
  bool IsOpen() const { return port_ != nullptr; }

  // Sends one whole message now; false when closed or the port failed.
  bool Send(const uint8_t* bytes, size_t count);
  // True once sending failed or the port has gone (its program ended, the
  // JACK server was killed or stopped answering); never waits for a server.
  bool Failed() const;
  // Why it failed ("The JACK server has stopped."); empty before.
  std::string Failure() const;
  // "ALSA: <port>" or "JACK: <port>"; empty while closed.
  std::string Name() const;

 private:
  std::string module_file_;
  const KordexSoundModule* module_ = nullptr;
  KordexMidiPort* port_ = nullptr;
  // The port a crash switches the notes off on, and its crash action's slot.
  std::atomic<KordexMidiPort*> crash_port_{nullptr};
  int crash_slot_ = -1;

  static void SilenceOnCrash(void* self);
};

}  // namespace platform
