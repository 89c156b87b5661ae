// The editor's playback clock: the open output's stream, or the system clock.
#include "sound/sound_operations.h"

#include "sound/sound_layer.h"
#include "sound/system_timer.h"

namespace sound {

TimelineNs SoundLayerClock::Now() {
  PlaybackClock* stream = layer_.SoundStreamClock();
  return stream != nullptr ? stream->Now() : ReadClock();
}

PlaybackClock::SteadyTime SoundLayerClock::WakeUpAt(TimelineNs when) {
  PlaybackClock* stream = layer_.SoundStreamClock();
  return stream != nullptr ? stream->WakeUpAt(when) : PlaybackClock::WakeUpAt(when);
}

PlaybackClock::SteadyTime SoundLayerClock::HeardAt(TimelineNs when) {
  PlaybackClock* stream = layer_.SoundStreamClock();
  return stream != nullptr ? stream->HeardAt(when) : PlaybackClock::HeardAt(when);
}

}  // namespace sound
