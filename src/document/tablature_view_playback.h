// The two things the tablature view needs from playback: whether it runs (the
// played column is drawn darker) and the stop request before the current track
// changes. Kept in a unit of their own because the playback header's hook and
// the cursor rules' hook type share one name.
#pragma once

#include "document/model/tab_document.h"

// Playback is running.
bool ViewPlaybackRunning();

// Stops playback, silencing the track that CurTrack of doc names.
void StopViewPlayback(TabDocument& doc);
