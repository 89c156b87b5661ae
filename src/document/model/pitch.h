// How a fret becomes a pitch: the open string's note (standard pitch plus the
// track's tuning offset), the capo's semitones and the fret, kept in one MIDI
// note byte. Playback, the MIDI export, transposing, retuning and the chord
// name all take their pitches from here.
#pragma once

#include <array>
#include <cstdint>

#include "document/model/tab_document.h"

constexpr int kLowestFret = 0;
constexpr int kHighestFret = 24;  // the highest fret editing writes
constexpr int kLargestCapo = 12;
constexpr int kHighestNote = 127;

using StringTuning = std::array<int8_t, 7>;  // offsets of strings 1..6, index 0 unused

// The first string of a track of the given number of strings: a track of n
// strings uses strings 7 - n to 6 (7, no string, for a count outside 1..6).
constexpr int FirstString(int strings) {
  return strings < 1 || strings > 6 ? 7 : 7 - strings;
}

// A capo as a song may hold it, made safe: below 0 is 0, above 12 is 12.
constexpr int ClampedCapo(int capo_fret) {
  return capo_fret < 0 ? 0 : (capo_fret > kLargestCapo ? kLargestCapo : capo_fret);
}

// The note of open string s (1..6) without capo, not clamped.
constexpr int OpenStringNote(const StringTuning& tuning, int s) {
  return StandardTuning[s] + tuning[s];
}

// The MIDI note of fret (0..31) on string s with the capo on capo_fret
// (clamped to 0..12), as playback sounds it: clamped to 0..127.
uint8_t FretPitch(const StringTuning& tuning, int s, int fret, int capo_fret);

// The same for string s of track t of the document.
inline uint8_t FretPitch(const TabDocument& doc, int t, int s, int fret, int capo_fret) {
  return FretPitch(doc.Tuning[t], s, fret, capo_fret);
}

// Whether string s is the short drone string of a five-string banjo: the
// bottom line (string 6), tuned high. Notes of other strings are never moved
// onto it.
constexpr bool IsDroneString(int strings, bool banjo, int s) {
  return banjo && strings == 5 && s == 6;
}
