// The sound layer as the sequencer sees it: an interface, so that tests put a
// recorder in its place, and the layer itself behind it. Also the clock the
// sequencer runs on in the editor: the open device's stream when it has one,
// the system clock otherwise.
#pragma once

#include <cstdint>

#include "sound/sound_events.h"

namespace sound {

class SoundOperations {
 public:
  virtual ~SoundOperations() = default;
  // Selects and detects the output (SoundInit).
  virtual bool Init(uint8_t kind, uint16_t port) = 0;
  // The ideal time of the operations that follow.
  virtual void SetEventTime(TimelineNs when) = 0;
  virtual void ProgramChange(uint8_t channel, uint8_t program) = 0;
  virtual void NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) = 0;
  virtual void NoteOff(uint8_t channel, uint8_t note, uint8_t velocity) = 0;
  virtual void NoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note,
                          uint8_t velocity) = 0;
  virtual void AllNotesOff(uint8_t channel) = 0;
  // Playback has stopped: the device may close (SoundRelease).
  virtual void Release() = 0;
  // The output stopped working while playing (SoundOutputFailed).
  virtual bool OutputFailed() { return false; }
};

// Forwards every operation to the sound layer of sound_layer.h.
class SoundLayerOperations : public SoundOperations {
 public:
  bool Init(uint8_t kind, uint16_t port) override;
  void SetEventTime(TimelineNs when) override;
  void ProgramChange(uint8_t channel, uint8_t program) override;
  void NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) override;
  void NoteOff(uint8_t channel, uint8_t note, uint8_t velocity) override;
  void NoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note, uint8_t velocity) override;
  void AllNotesOff(uint8_t channel) override;
  void Release() override;
  bool OutputFailed() override;
};

// The open output's stream clock (SoundStreamClock) while there is one, else
// the system clock (ReadClock).
class SoundLayerClock : public PlaybackClock {
 public:
  TimelineNs Now() override;
  SteadyTime WakeUpAt(TimelineNs when) override;
  SteadyTime HeardAt(TimelineNs when) override;
};

}  // namespace sound
