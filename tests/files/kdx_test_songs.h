// Songs that the document file tests write and read back, and a comparison
// that names the first difference between two documents.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/tab_document.h"

namespace kordex_test {

inline TabDocument FreshSong() {
  TabDocument doc;
  InitFreshDocument(doc);
  return doc;
}

// Four tracks that use every setting and every kind of cell content.
inline TabDocument RichSong() {
  TabDocument doc = FreshSong();
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = 4;
  doc.Tempo = 97;
  doc.Title = std::string(63, 'T');
  doc.Author = "Someone";
  doc.Comments = std::string(120, 'c') + "\r\n" + std::string(133, 'd');
  doc.ColumnFlags[8] = cfRepeatStart;
  doc.ColumnFlags[40] = 3 * 16 + cfRepeat;
  doc.ColumnFlags[64] = cfStaffBreak;
  doc.ColumnFlags[100] = 0x37;  // a kind the editor never writes
  const uint8_t strings[] = {0, 6, 4, 5, 5};
  for (int t = 1; t <= 4; ++t) {
    doc.Strings[t] = strings[t];
    doc.Instrument[t] = static_cast<uint8_t>(20 + t);
    doc.MutedInstrument[t] = static_cast<uint8_t>(120 + t);
    doc.Volume[t] = static_cast<uint8_t>(100 + t);
    doc.Banjo[t] = t == 3;
    doc.LetRing[t] = t != 2;
    doc.BlankTop[t] = t % 2 == 0;
    doc.BlankBottom[t] = t >= 3;
    for (int s = 1; s <= 6; ++s) doc.Tuning[t][s] = static_cast<int8_t>(t * 7 - s * 5);
    doc.Capo[t] = static_cast<uint8_t>((t - 1) * 4);  // none, 4, 8 and the highest, 12
    for (int c = t; c <= ColumnLimit; c += 37) {
      TTabCell& cell = doc.CellAt(t, c);
      cell.Fret[c % 6] = static_cast<uint8_t>(kFretBase + c % 25);
      cell.Effect[(c + 1) % 6] = "hp/\\^bv~ts(<{w"[c % 14];
      cell.TopLineChar = static_cast<uint8_t>('A' + c % 26);
    }
    doc.CellAt(t, 2).Fret[5] = kFretMuted;
    doc.CellAt(t, 3).Fret[4] = kFretStop;
    doc.CellAt(t, 5).TrackEffect = 'T';
    doc.CellAt(t, 5).TrackEffectValue = 180;
    doc.CellAt(t, 6).TrackEffect = 'I';
    doc.CellAt(t, 6).TrackEffectValue = 155;
    doc.CellAt(t, 7).TrackEffect = 'V';
    doc.CellAt(t, 7).TrackEffectValue = 64;
    doc.CellAt(t, 9).Fret[0] = kFretBase + 31;  // read from files only
    doc.CellAt(t, ColumnLimit).BottomLineChar = '!';
  }
  return doc;
}

// Byte i of track t's block for the densest song: within a cell, even
// positions take 1..64 and odd ones 128 and above, so no two neighbouring
// bytes are equal and no track effect code is one that loading adjusts.
inline uint8_t DenseByte(int t, size_t i) {
  const size_t cell = i / 16;
  const size_t position = i % 16;
  return position % 2 == 0 ? static_cast<uint8_t>(1 + (cell + t) % 64)
                           : static_cast<uint8_t>(128 + position + (cell % 8) * 16);
}

// Four tracks in which no two neighbouring bytes of any block are equal.
inline TabDocument DenseSong() {
  TabDocument doc = FreshSong();
  for (int t = 2; t <= 4; ++t) doc.InitTrack(t, 0, false);
  doc.TrackCount = 4;
  for (int t = 1; t <= 4; ++t) {
    auto* bytes = reinterpret_cast<uint8_t*>(doc.Cells[t]->data());
    for (size_t i = 0; i < sizeof(TrackCells); ++i) bytes[i] = DenseByte(t, i);
  }
  for (int c = 1; c <= ColumnLimit; ++c) doc.ColumnFlags[c] = c % 2 == 0 ? cfBarLine : cfNone;
  return doc;
}

// Compares the song parts of two documents: what a file holds.
inline ::testing::AssertionResult SameSong(const TabDocument& a, const TabDocument& b) {
  if (a.TrackCount != b.TrackCount) {
    return ::testing::AssertionFailure()
           << "track count " << a.TrackCount << " vs " << b.TrackCount;
  }
  if (a.Tempo != b.Tempo) return ::testing::AssertionFailure() << "tempo";
  if (a.Title != b.Title || a.Author != b.Author || a.Comments != b.Comments) {
    return ::testing::AssertionFailure() << "texts";
  }
  for (int c = 1; c <= ColumnLimit; ++c) {
    if (a.ColumnFlags[c] != b.ColumnFlags[c]) {
      return ::testing::AssertionFailure() << "column flag " << c;
    }
  }
  for (int t = 1; t <= a.TrackCount; ++t) {
    if (a.Strings[t] != b.Strings[t] || a.Instrument[t] != b.Instrument[t] ||
        a.MutedInstrument[t] != b.MutedInstrument[t] || a.Volume[t] != b.Volume[t] ||
        a.Banjo[t] != b.Banjo[t] || a.LetRing[t] != b.LetRing[t] ||
        a.BlankTop[t] != b.BlankTop[t] || a.BlankBottom[t] != b.BlankBottom[t] ||
        a.Tuning[t] != b.Tuning[t] || a.Capo[t] != b.Capo[t]) {
      return ::testing::AssertionFailure() << "settings of track " << t;
    }
    for (int c = 1; c <= ColumnLimit; ++c) {
      if (std::memcmp(&a.CellAt(t, c), &b.CellAt(t, c), sizeof(TTabCell)) != 0) {
        return ::testing::AssertionFailure() << "cell of track " << t << " column " << c;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kordex_test
