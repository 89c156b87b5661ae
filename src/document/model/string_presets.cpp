// Switching a track between bass, banjo and guitar layouts.
#include "document/model/string_presets.h"
#include "document/model/tab_document.h"

// The results index StringsChoices, so they must follow its order; any count other than 4 or 5
// gives 3.
int CurrentStringsChoice(const TabDocument& doc) {
  const int t = doc.CurTrack;
  switch (doc.Strings[t]) {
    case 4:
      return 0;
    case 5:
      return doc.Banjo[t] ? 2 : 1;
    default:
      return 3;
  }
}

void ApplyStringsChoice(TabDocument& doc, int choice) {
  const StringsChoice& layout = StringsChoices[choice];
  const int t = doc.CurTrack;
  doc.Strings[t] = layout.strings;
  doc.Banjo[t] = layout.banjo;
  doc.Instrument[t] = layout.instrument;
  doc.LetRing[t] = layout.let_ring;
  // Four strings start at s = 3, leaving the offsets of strings 1 and 2 alone.
  for (int s = 7 - layout.strings; s <= 6; ++s) doc.Tuning[t][s] = layout.tuning[s];
  // String 6 is in every layout; the old row may not be.
  doc.CurRow = 6;
  doc.Modified = true;
}
