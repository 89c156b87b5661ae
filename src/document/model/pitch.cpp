/*
 * Sums in int and clamps before narrowing, so extreme tunings cannot wrap the byte.
 */
#include "document/model/pitch.h"

#include <algorithm>

uint8_t FretPitch(const StringTuning& tuning, int s, int fret, int capo_fret) {
  const int note = OpenStringNote(tuning, s) + ClampedCapo(capo_fret) + fret;
  return static_cast<uint8_t>(std::clamp(note, 0, kHighestNote));
}
