// A short two-track song for the MIDI outputs, and the messages it sends
// through a MIDI card: program changes first, then the strummed notes with
// their channels and velocities, the let-ring cut of the bass, the hammer-on
// as a note change, and what a stop after the second column switches off.
#pragma once

#include <string>
#include <vector>

#include "document/model/tab_document.h"
#include "sound/sequencer.h"

namespace kordex_test {

// Tempo 120 (125 ms columns, 12 ms strum delay). Track 1, guitar (program 25,
// volume 96, let ring on): column 1 strings 3 (fret 2) and 2 (fret 1), column
// 2 a hammer-on to fret 4 on string 3. Track 2, four-string bass (program 33,
// volume 100, let ring off): column 1 string 6 open, column 2 string 5 fret 2.
inline void BuildTwoTrackSong(TabDocument& doc) {
  InitFreshDocument(doc);
  doc.InitTrack(2, 4, false);
  doc.TrackCount = 2;
  doc.Tempo = 120;
  doc.Instrument[1] = 25;
  doc.Instrument[2] = 33;
  doc.Volume[1] = 96;
  doc.Volume[2] = 100;
  doc.LetRing[1] = true;
  doc.LetRing[2] = false;
  for (int t = 1; t <= 2; ++t) doc.Tuning[t].fill(0);
  auto fret = [&doc](int t, int column, int s, int f, uint8_t effect = 0) {
    doc.CellAt(t, column).Fret[s - 1] = static_cast<uint8_t>(kFretBase + f);
    doc.CellAt(t, column).Effect[s - 1] = effect;
  };
  fret(1, 1, 3, 2);
  fret(1, 1, 2, 1);
  fret(1, 2, 3, 4, 'h');
  fret(2, 1, 6, 0);
  fret(2, 2, 5, 2);
}

// "MPU-401 MIDI Out" with program changes, muted strings not played (track
// 1 on channel 0, track 2 on channel 1).
inline sound::PlaybackOptions TwoTrackSongOptions() {
  sound::PlaybackOptions options;
  options.CardKind = sound::SoundCard::kMpu401;
  options.SendProgramChanges = true;
  options.PlayMutedStrings = false;
  return options;
}

// The messages of playing all tracks from column 1 and stopping (F8) during
// column 2, in hex, with the time of each on the timeline in milliseconds.
struct TimedBytes {
  int ms;
  std::string bytes;
};
inline std::vector<TimedBytes> TwoTrackSongMessages() {
  return {
      {0, "C0 19"},       // track 1: program 25
      {0, "C1 21"},       // track 2: program 33
      {0, "91 28 64"},    // column 1, pass 1: bass E (string 6)
      {0, "90 39 60"},    //   guitar A (string 3, fret 2)
      {12, "90 3C 60"},   // pass 2: guitar C (string 2, fret 1)
      {125, "81 28 00"},  // column 2: the bass lets no note ring on
      {125, "91 2F 64"},  //   bass B (string 5, fret 2)
      {125, "80 39 00"},  //   guitar hammer-on A to B: a note change
      {125, "90 3B 60"},
      // The stop: every note each played channel has sounding, in order.
      {-1, "80 3B 00"},
      {-1, "80 3C 00"},
      {-1, "81 2F 00"},
  };
}

}  // namespace kordex_test
