// The sequencer's view of the sound layer, forwarded one to one.
#include "sound/sound_operations.h"

#include "sound/sound_layer.h"
#include "sound/system_timer.h"

namespace sound {

// Joins the sequencer's interfaces to the sound layer. SoundLayerOperations passes its calls on
// unchanged, while SoundLayerClock asks the layer for the open device's stream clock at each call.
// Nothing is stored here, so opening or closing a device changes the source of time from the next
// call on.
bool SoundLayerOperations::Init(uint8_t kind, uint16_t port) {
  return SoundInit(kind, port);
}
void SoundLayerOperations::SetEventTime(TimelineNs when) {
  SoundSetEventTime(when);
}
void SoundLayerOperations::ProgramChange(uint8_t channel, uint8_t program) {
  SoundProgramChange(channel, program);
}
void SoundLayerOperations::NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  SoundNoteOn(channel, note, velocity);
}
void SoundLayerOperations::NoteOff(uint8_t channel, uint8_t note, uint8_t velocity) {
  SoundNoteOff(channel, note, velocity);
}
void SoundLayerOperations::NoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note,
                                      uint8_t velocity) {
  SoundNoteChange(channel, old_note, new_note, velocity);
}
void SoundLayerOperations::AllNotesOff(uint8_t channel) {
  SoundAllNotesOff(channel);
}
void SoundLayerOperations::Release() {
  SoundRelease();
}
bool SoundLayerOperations::OutputFailed() {
  return SoundOutputFailed();
}

TimelineNs SoundLayerClock::Now() {
  PlaybackClock* stream = SoundStreamClock();
  return stream != nullptr ? stream->Now() : ReadClock();
}

PlaybackClock::SteadyTime SoundLayerClock::WakeUpAt(TimelineNs when) {
  PlaybackClock* stream = SoundStreamClock();
  // The qualified call runs the base version, which still uses this class's Now(): at 2 ms, a
  // moment of 5 ms gives a wake-up 3 ms ahead.
  return stream != nullptr ? stream->WakeUpAt(when) : PlaybackClock::WakeUpAt(when);
}

PlaybackClock::SteadyTime SoundLayerClock::HeardAt(TimelineNs when) {
  PlaybackClock* stream = SoundStreamClock();
  // The base version calls WakeUpAt virtually and so comes back to the override above.
  return stream != nullptr ? stream->HeardAt(when) : PlaybackClock::HeardAt(when);
}

}  // namespace sound
