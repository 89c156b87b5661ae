// The playback flags the editor reads and the stop request it makes. The
// sequencer (sound/sequencer.h) keeps the rest of the playback state; the
// application points StopPlaybackHook at it, and until it does, stopping does
// nothing.
#pragma once

#include "document/model/tab_document.h"

// Playback is running; the view highlights the played column.
extern bool Playing;
// Set before a start request: true plays all tracks, false the current one.
extern bool PlayAllTracks;

// Ends playback, silencing the track that CurTrack names; does nothing when
// nothing plays.
extern void (*StopPlaybackHook)(TabDocument& document);
inline void StopPlayback(TabDocument& document) {
  if (StopPlaybackHook != nullptr) StopPlaybackHook(document);
}
