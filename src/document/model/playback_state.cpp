// Storage for the playback flags shared by the editor and the sequencer.
#include "document/model/playback_state.h"

bool Playing = false;
bool PlayAllTracks = false;
void (*StopPlaybackHook)(TabDocument& document) = nullptr;
