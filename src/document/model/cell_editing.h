// Changes to the cell under the cursor: frets, muted and stopped strings, note
// effects, the two text lines and the column's track effect. Each operation
// works on track CurTrack at column CurColumn and sets Modified; none moves
// the cursor, which stays the view's business.
#pragma once

#include <cstdint>

#include "document/model/tab_cell.h"

struct TabDocument;

// Types one fret digit (0..9) on string CurRow. When it follows a digit
// typed on the same cell (follows_digit), then on a fret of 0 or 1, or of 2
// followed by 0..4, it makes a two-digit fret; otherwise it replaces the fret.
void TypeFretDigit(TabDocument& doc, int digit, bool follows_digit = true);

// True for the keys that place a note effect: h p / \ ^ b r ~ t s ( < { w,
// letters in either case.
bool IsNoteEffectKey(char key);

// Stores the note effect of key (capital letters lower-cased) on string CurRow;
// the fret stays as it is.
void SetNoteEffect(TabDocument& doc, char key);

// Puts a muted string (fret value 17) on string CurRow.
void SetMutedString(TabDocument& doc);

// Puts a stop string (fret value 18) on string CurRow.
void SetStopString(TabDocument& doc);

// Clears the effect of string CurRow when it has one, otherwise its fret.
void ClearString(TabDocument& doc);

// Carries out a character key typed while CurRow is a string: digits, note
// effects, x (muted), * (stop), space and - (clear). False, with nothing
// changed, for any other key. follows_digit: the key comes straight after a
// digit typed on this cell, so a digit may join it (TypeFretDigit).
bool ApplyStringKey(TabDocument& doc, char key, bool follows_digit = true);

// True for the characters a text line takes (codes 32..126).
inline bool IsTextLineChar(int ch) {
  return ch >= 32 && ch <= 126;
}

// Stores ch on the text line of CurRow (0 top, 7 bottom) at CurColumn, as
// typed; a space stores 0 (empty). The view then moves right as with Right.
void StoreTextLineChar(TabDocument& doc, char ch);

// Empties the text line of CurRow at CurColumn; Backspace calls it after the
// view has moved one column left (staying at column 1).
void EraseTextLineChar(TabDocument& doc);

// Track effect codes of a cell.
constexpr uint8_t kTrackEffectStrokeDown = 'D';
constexpr uint8_t kTrackEffectStrokeUp = 'U';
constexpr uint8_t kTrackEffectTempo = 'T';
constexpr uint8_t kTrackEffectInstrument = 'I';
constexpr uint8_t kTrackEffectVolume = 'V';
// Bit 7 of an instrument change's value: notes do not ring.
constexpr uint8_t kInstrumentNoRing = 0x80;

// Puts the track effect code with value into the cell at the cursor,
// replacing any track effect there.
void SetTrackEffect(TabDocument& doc, uint8_t code, uint8_t value);

// Removes the track effect of the cell at the cursor (code and value 0).
void ClearTrackEffect(TabDocument& doc);

// The value the tempo change dialog offers: the cell's own tempo change, else
// the song tempo.
uint8_t TempoChangeInitialValue(const TabDocument& doc);

// The value the volume change dialog offers: the cell's own volume change,
// else the current track's volume.
uint8_t VolumeChangeInitialValue(const TabDocument& doc);

// The value the instrument change dialog offers: the cell's own instrument
// change, else the track's instrument with bit 7 set when it does not ring.
uint8_t InstrumentChangeInitialValue(const TabDocument& doc);
