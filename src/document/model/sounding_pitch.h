// The one rule by which a fret becomes a sounding pitch, shared by playback,
// the WAV render and the MIDI file.
#pragma once

#include <algorithm>
#include <cstdint>

#include "document/model/tab_document.h"

// The MIDI note of fret `fret` on string s (1..6) of track t: the open
// string's pitch (standard tuning plus the track's offset), raised by the
// track's capo (a capo above kMaxCapo counts as kMaxCapo), plus the fret,
// kept within the MIDI notes 0..127.
inline uint8_t SoundingPitch(const TabDocument& doc, int t, int s, int fret) {
  const int capo = std::min(doc.Capo[t], kMaxCapo);
  const int note = StandardTuning[s] + doc.Tuning[t][s] + capo + fret;
  return static_cast<uint8_t>(std::clamp(note, 0, 127));
}
