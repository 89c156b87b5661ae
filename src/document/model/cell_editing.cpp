// Note entry at the cursor: the two-digit fret rule, effects, clearing, text
// lines and track effects.
#include "document/model/cell_editing.h"
#include "document/model/tab_document.h"

#include <cstring>

namespace {

TTabCell& CursorCell(TabDocument& doc) {
  return doc.CellAt(doc.CurTrack, doc.CurColumn);
}

const TTabCell& CursorCell(const TabDocument& doc) {
  return doc.CellAt(doc.CurTrack, doc.CurColumn);
}

// Rows 1 to 6 give 0 to 5. The text rows 0 and 7 would give -1 and 6, so callers must be on a
// string row.
int StringIndex(const TabDocument& doc) {
  return doc.CurRow - 1;
}

char UpperCase(char key) {
  return (key >= 'a' && key <= 'z') ? static_cast<char>(key - 32) : key;
}

char LowerCase(char key) {
  return (key >= 'A' && key <= 'Z') ? static_cast<char>(key + 32) : key;
}

}  // namespace

void TypeFretDigit(TabDocument& doc, int digit, bool follows_digit) {
  uint8_t& fret = CursorCell(doc).Fret[StringIndex(doc)];
  // Only a stored 0, 1 or 2 can grow, which caps a typed fret at 24. Typing 1 then 7 gives 17; 2
  // then 5 starts over as 5, as 25 would be too high. A leading zero does no harm: 0, 1, 2 passes
  // through 1 to 12, and a further digit replaces the 12.
  const bool extends = follows_digit &&
                       (fret == kFretBase || fret == kFretBase + 1 || fret == kFretBase + 2) &&
                       !(fret == kFretBase + 2 && digit >= 5);
  if (extends) {
    fret = static_cast<uint8_t>(kFretBase + (fret - kFretBase) * 10 + digit);
  } else {
    fret = static_cast<uint8_t>(kFretBase + digit);
  }
  doc.Modified = true;
}

bool IsNoteEffectKey(char key) {
  // strchr also finds the terminating zero of the string, so without the first test a zero key
  // would count as an effect.
  return key != '\0' && std::strchr("HP/\\^BR~TS(<{W", UpperCase(key)) != nullptr;
}

void SetNoteEffect(TabDocument& doc, char key) {
  // ApplyStringKey hands over an upper-cased key; lowering it here gives both typed cases the same
  // stored code.
  CursorCell(doc).Effect[StringIndex(doc)] = static_cast<uint8_t>(LowerCase(key));
  doc.Modified = true;
}

void SetMutedString(TabDocument& doc) {
  CursorCell(doc).Fret[StringIndex(doc)] = kFretMuted;
  doc.Modified = true;
}

void SetStopString(TabDocument& doc) {
  CursorCell(doc).Fret[StringIndex(doc)] = kFretStop;
  doc.Modified = true;
}

void ClearString(TabDocument& doc) {
  TTabCell& cell = CursorCell(doc);
  const int s = StringIndex(doc);
  // One call removes one thing, so a string with both an effect and a fret takes two clears to
  // empty.
  if (cell.Effect[s] != 0) {
    cell.Effect[s] = 0;
  } else {
    cell.Fret[s] = kFretNone;
  }
  doc.Modified = true;
}

bool ApplyStringKey(TabDocument& doc, char key, bool follows_digit) {
  const char upper = UpperCase(key);
  // No key falls under two of these tests, so their order does not change the outcome. Modified is
  // set by the operation called, which is why the false branch leaves it alone.
  if (upper >= '0' && upper <= '9') {
    TypeFretDigit(doc, upper - '0', follows_digit);
  } else if (IsNoteEffectKey(upper)) {
    SetNoteEffect(doc, upper);
  } else if (upper == 'X') {
    SetMutedString(doc);
  } else if (upper == '*') {
    SetStopString(doc);
  } else if (upper == ' ' || upper == '-') {
    ClearString(doc);
  } else {
    return false;
  }
  return true;
}

namespace {

uint8_t& TextLineByte(TabDocument& doc) {
  TTabCell& cell = CursorCell(doc);
  // Every row but 0 lands on the bottom line, so a string row passed in by mistake would overwrite
  // that text.
  return doc.CurRow == 0 ? cell.TopLineChar : cell.BottomLineChar;
}

}  // namespace

void StoreTextLineChar(TabDocument& doc, char ch) {
  // Storing 0 makes a typed space the same as an erased character.
  TextLineByte(doc) = ch == ' ' ? 0 : static_cast<uint8_t>(ch);
  doc.Modified = true;
}

void EraseTextLineChar(TabDocument& doc) {
  TextLineByte(doc) = 0;
  doc.Modified = true;
}

void SetTrackEffect(TabDocument& doc, uint8_t code, uint8_t value) {
  // A cell has room for one code and value, so a tempo and a volume change cannot share a column
  // of the same track.
  TTabCell& cell = CursorCell(doc);
  cell.TrackEffect = code;
  cell.TrackEffectValue = value;
  doc.Modified = true;
}

void ClearTrackEffect(TabDocument& doc) {
  SetTrackEffect(doc, 0, 0);
}

uint8_t TempoChangeInitialValue(const TabDocument& doc) {
  const TTabCell& cell = CursorCell(doc);
  // The value means nothing without its code: a volume change's number must not be offered as a
  // tempo.
  return cell.TrackEffect == kTrackEffectTempo ? cell.TrackEffectValue : doc.Tempo;
}

uint8_t VolumeChangeInitialValue(const TabDocument& doc) {
  const TTabCell& cell = CursorCell(doc);
  return cell.TrackEffect == kTrackEffectVolume ? cell.TrackEffectValue : doc.Volume[doc.CurTrack];
}

uint8_t InstrumentChangeInitialValue(const TabDocument& doc) {
  const TTabCell& cell = CursorCell(doc);
  // A stored change already carries its ring bit and is returned whole. Otherwise the same form is
  // built from the track's settings: instrument 24 without ringing gives 24 + 128 = 152.
  if (cell.TrackEffect == kTrackEffectInstrument) return cell.TrackEffectValue;
  const uint8_t instrument = doc.Instrument[doc.CurTrack];
  return doc.LetRing[doc.CurTrack] ? instrument
                                   : static_cast<uint8_t>(instrument | kInstrumentNoRing);
}
