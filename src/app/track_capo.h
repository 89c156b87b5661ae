// The capo of a track, as the commands that move frets and name chords read
// it: the one place that asks the song for it.
#pragma once

#include "document/model/tab_document.h"

// The fret the capo sits on for track t, 0 for none.
inline int TrackCapo(const TabDocument& doc, int t) {
  return doc.Capo[t];
}
