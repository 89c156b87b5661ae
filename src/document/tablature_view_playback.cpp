// Forwards to the program-wide playback state.
#include "document/tablature_view_playback.h"

#include "document/model/playback_state.h"

bool ViewPlaybackRunning() {
  return Playing;
}

void StopViewPlayback(TabDocument& doc) {
  StopPlayback(doc);
}
