// The largest song the exports and the batch commands are measured on: four
// six-string tracks, every one of the 4,000 columns striking three strings
// with frets up to 24, note effects on half the columns and a track effect
// every 32nd, a staff break every 128 columns.
#pragma once

#include "document/model/tab_document.h"

namespace kordex_bench {

inline constexpr char kEffects[] = {'h', 'p', '/', '\\', '^', 'b', 'r',
                                    '~', 't', 's', '(',  '<', '{', 'w'};

inline void FillLargestSong(TabDocument& doc) {
  InitFreshDocument(doc);
  doc.TrackCount = MaxTracks;
  for (int t = 2; t <= MaxTracks; ++t) doc.InitTrack(t, 0, false);
  for (int t = 1; t <= MaxTracks; ++t) {
    for (int c = 1; c <= ColumnLimit; ++c) {
      TTabCell& cell = doc.CellAt(t, c);
      for (int k = 0; k < 3; ++k) {
        const int s = 1 + (c + t + 2 * k) % 6;
        cell.Fret[s - 1] = static_cast<uint8_t>(kFretBase + (c * 7 + t + k) % 25);
        if (c % 2 == 0) cell.Effect[s - 1] = static_cast<uint8_t>(kEffects[(c + k) % 14]);
      }
      if (c % 32 == 0) {
        const char codes[] = {'T', 'V', 'I', 'D'};
        cell.TrackEffect = static_cast<uint8_t>(codes[(c / 32) % 4]);
        cell.TrackEffectValue = static_cast<uint8_t>(60 + c % 60);
      }
    }
  }
  for (int c = 128; c <= ColumnLimit; c += 128) doc.ColumnFlags[c] = cfStaffBreak;
}

inline const TabDocument& LargestSong() {
  static TabDocument* doc = [] {
    auto* d = new TabDocument;
    FillLargestSong(*d);
    return d;
  }();
  return *doc;
}

}  // namespace kordex_bench
