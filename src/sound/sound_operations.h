// The sound layer as the sequencer sees it: an interface, so that tests put a
// recorder in its place (the layer itself is sound_layer.h). Also the clock
// the sequencer runs on in the editor: the open device's stream when it has
// one, the system clock otherwise.
#pragma once

#include <cstdint>

#include "os/user_message.h"
#include "sound/sound_events.h"

class SoundLayer;

namespace sound {

class SoundOperations {
 public:
  virtual ~SoundOperations() = default;
  // Selects and detects the output for a driver kind (sd* of sound_layer.h).
  virtual bool SoundInit(int driver, uint16_t port) = 0;
  // The ideal time of the operations that follow.
  virtual void SoundSetEventTime(TimelineNs when) = 0;
  virtual void SoundProgramChange(uint8_t channel, uint8_t program) = 0;
  virtual void SoundNoteOn(uint8_t channel, uint8_t note, uint8_t velocity) = 0;
  virtual void SoundNoteOff(uint8_t channel, uint8_t note, uint8_t velocity) = 0;
  virtual void SoundNoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note,
                               uint8_t velocity) = 0;
  virtual void SoundAllNotesOff(uint8_t channel) = 0;
  // Playback has stopped: the device closes until the next SoundInit.
  virtual void SoundEndPlayback() = 0;
  // The output stopped working while playing.
  virtual bool SoundOutputFailed() { return false; }
  // Why the output did not answer or stopped working; empty when it never failed.
  virtual platform::UserMessage SoundFailure() const { return {}; }
};

// The layer's open output's stream clock while there is one, else the
// system clock (ReadClock).
class SoundLayerClock : public PlaybackClock {
 public:
  explicit SoundLayerClock(::SoundLayer& layer) : layer_(layer) {}
  TimelineNs Now() override;
  SteadyTime WakeUpAt(TimelineNs when) override;
  SteadyTime HeardAt(TimelineNs when) override;

 private:
  ::SoundLayer& layer_;
};

}  // namespace sound
