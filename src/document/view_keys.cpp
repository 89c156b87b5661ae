// The order in which the tablature view tests a key: on a text line printable
// characters and Backspace are text; then character keys (compared upper-cased)
// for notes, track effects and bar signs; then whole key codes for moving and
// for opening or closing space. The Effect and Edit menus send the same keys,
// so on a text line they type their character.
#include "document/view_keys.h"
#include "document/model/tab_document.h"

#include "document/model/editing.h"
#include "screen/key_codes.h"

namespace {

// Rows 0 and 7 lie above and below the six string rows, so a row from 0 to 7 is either a text line
// or a string, not both.
bool OnTextLine(const TabDocument& doc) {
  return doc.CurRow == 0 || doc.CurRow == 7;
}
bool OnString(const TabDocument& doc) {
  return doc.CurRow >= 1 && doc.CurRow <= 6;
}

ViewKeyOutcome Done(bool consumed) {
  return consumed ? ViewKeyOutcome::Consumed : ViewKeyOutcome::NotConsumed;
}

// Text-line entry: a character is stored and the cursor moves on as with
// Right; Backspace moves back as with Left and empties that position.
bool HandleTextLineKey(TabDocument& doc, ViewDrawState& state, uint8_t ch) {
  if (IsTextLineChar(ch)) {
    StoreTextLineChar(doc, static_cast<char>(ch));
    MoveColumnRight(doc, state);
    return true;
  }
  if (ch == kb::CharOf(kb::Back)) {
    // The move comes first, so the character erased is the one before the old position. Its result
    // is not tested: the erase follows and the key counts as handled even if the cursor could not
    // move.
    MoveColumnLeft(doc);
    EraseTextLineChar(doc);
    return true;
  }
  // Any other character falls through to the later tests, so cursor keys and control characters
  // still work on a text line.
  return false;
}

bool IsDigit(uint8_t ch) {
  return ch >= '0' && ch <= '9';
}

const uint8_t& CursorFret(const TabDocument& doc) {
  return doc.CellAt(doc.CurTrack, doc.CurColumn).Fret[doc.CurRow - 1];
}

// Whether the digit run is still on the cursor's cell and its fret is as the
// last digit left it.
bool ContinuesRun(const TabDocument& doc, const FretDigitRun& digits) {
  return digits.open && digits.track == doc.CurTrack && digits.column == doc.CurColumn &&
         digits.row == doc.CurRow && digits.fret == CursorFret(doc);
}

// before: the run the key may continue; after: renewed when it types a digit.
ViewKeyOutcome HandleCharacterKey(TabDocument& doc, const FretDigitRun& before, FretDigitRun& after,
                                  uint8_t ch) {
  const uint8_t upper = (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch;
  const bool digit = IsDigit(upper);
  if (OnString(doc) &&
      ApplyStringKey(doc, static_cast<char>(upper), digit && ContinuesRun(doc, before))) {
    if (digit) after = {true, doc.CurTrack, doc.CurColumn, doc.CurRow, CursorFret(doc)};
    return ViewKeyOutcome::Consumed;
  }
  switch (upper) {
    case kb::ControlCharacter('D'):
      SetTrackEffect(doc, kTrackEffectStrokeDown, 0);
      return ViewKeyOutcome::Consumed;
    case kb::ControlCharacter('U'):
      SetTrackEffect(doc, kTrackEffectStrokeUp, 0);
      return ViewKeyOutcome::Consumed;
    case kb::ControlCharacter('I'):
      return ViewKeyOutcome::NeedsInstrumentDialog;
    case kb::ControlCharacter('T'):
      return ViewKeyOutcome::NeedsTempoDialog;
    case kb::ControlCharacter('O'):
      return ViewKeyOutcome::NeedsVolumeDialog;
    case '|':
      ToggleColumnFlag(doc, cfBarLine);
      return ViewKeyOutcome::Consumed;
    case kb::ControlCharacter('R'):
      return RemoveRepeatSign(doc) ? ViewKeyOutcome::Consumed : ViewKeyOutcome::NeedsRepeatDialog;
    case kb::ControlCharacter('S'):
      ToggleColumnFlag(doc, cfRepeatStart);
      return ViewKeyOutcome::Consumed;
    case kb::ControlCharacter('K'):
      ToggleColumnFlag(doc, cfStaffBreak);
      return ViewKeyOutcome::Consumed;
    default:
      return ViewKeyOutcome::NotConsumed;
  }
}

ViewKeyOutcome HandleWholeKey(TabDocument& doc, ViewDrawState& state, uint16_t key_code,
                              const StopPlaybackRequest& stop_playback) {
  switch (key_code) {
    case kb::Left:
      return Done(MoveColumnLeft(doc));
    case kb::Right:
      return Done(MoveColumnRight(doc, state));
    case kb::Up:
      return Done(MoveRowUp(doc));
    case kb::Down:
      return Done(MoveRowDown(doc));
    case kb::CtrlLeft:
      return Done(MovePrevBar(doc));
    case kb::CtrlRight:
      return Done(MoveNextBar(doc, state));
    case kb::CtrlHome:
      return Done(MoveFirstBar(doc));
    case kb::CtrlEnd:
      return Done(MoveLastNote(doc, state));
    case kb::PgUp:
      return Done(MovePrevTrack(doc, stop_playback, state.VisibleRows));
    case kb::PgDn:
      return Done(MoveNextTrack(doc, stop_playback, state.VisibleRows));
    case kb::CtrlIns:
      InsertSpaceAllTracks(doc);
      return ViewKeyOutcome::Consumed;
    case kb::CtrlDel:
      DeleteSpaceAllTracks(doc);
      return ViewKeyOutcome::Consumed;
    case kb::Ins:
      ShiftRight(doc);
      return ViewKeyOutcome::Consumed;
    case kb::Del:
      ShiftLeft(doc);
      return ViewKeyOutcome::Consumed;
    case kb::CtrlBack:
      ClearTrackEffect(doc);
      return ViewKeyOutcome::Consumed;
    default:
      return ViewKeyOutcome::NotConsumed;
  }
}

}  // namespace

ViewKeyOutcome HandleViewKey(TabDocument& doc, ViewDrawState& state, FretDigitRun& digits,
                             uint16_t key_code, const StopPlaybackRequest& stop_playback) {
  const uint8_t ch = static_cast<uint8_t>(key_code & 0xFF);
  const FretDigitRun before = digits;
  digits.Forget();
  if (OnTextLine(doc) && HandleTextLineKey(doc, state, ch)) return ViewKeyOutcome::Consumed;
  if (ch != 0) {
    ViewKeyOutcome outcome = HandleCharacterKey(doc, before, digits, ch);
    if (outcome != ViewKeyOutcome::NotConsumed) return outcome;
  }
  return HandleWholeKey(doc, state, key_code, stop_playback);
}

int KeyDialogInitialValue(const TabDocument& doc, ViewKeyOutcome request) {
  switch (request) {
    case ViewKeyOutcome::NeedsRepeatDialog:
      // A count of 1 is also the lowest that the repeat dialog accepts.
      return 1;
    case ViewKeyOutcome::NeedsTempoDialog:
      return TempoChangeInitialValue(doc);
    case ViewKeyOutcome::NeedsVolumeDialog:
      return VolumeChangeInitialValue(doc);
    case ViewKeyOutcome::NeedsInstrumentDialog:
      return InstrumentChangeInitialValue(doc);
    default:
      return 0;
  }
}

void ApplyKeyDialogValue(TabDocument& doc, ViewKeyOutcome request, int value) {
  // The confirmed ranges fit a byte: tempo ends at 250, volume at 127, and an instrument with bit
  // 7 set at 255. A cancelled dialog's -1 would turn into 255, so the caller must drop it first.
  const auto byte = static_cast<uint8_t>(value);
  switch (request) {
    case ViewKeyOutcome::NeedsRepeatDialog:
      // The repeat count goes on as the full number, because it is stored as a sign on the column
      // and not as a track effect.
      SetRepeatSign(doc, value);
      break;
    case ViewKeyOutcome::NeedsTempoDialog:
      SetTrackEffect(doc, kTrackEffectTempo, byte);
      break;
    case ViewKeyOutcome::NeedsVolumeDialog:
      SetTrackEffect(doc, kTrackEffectVolume, byte);
      break;
    case ViewKeyOutcome::NeedsInstrumentDialog:
      SetTrackEffect(doc, kTrackEffectInstrument, byte);
      break;
    default:
      break;
  }
}
