// What a key typed into the tablature grid does: text-line entry, note entry,
// track effects, bar signs, space, and cursor movement, tested in that order.
// Keys that need a number from the user come back as a request, so that the
// view can run the dialog and hand the answer to ApplyKeyDialogValue.
#pragma once

#include <cstdint>

#include "document/cursor_moves.h"
#include "document/model/tab_cell.h"
#include "document/tab_draw_state.h"

struct TabDocument;

enum class ViewKeyOutcome {
  NotConsumed,            // the key means nothing here: leave the event for others
  Consumed,               // done: clear the event and redraw the view
  NeedsRepeatDialog,      // Ctrl+R on a column without a repeat sign: ask for a count
  NeedsTempoDialog,       // Ctrl+T: ask for the tempo of a tempo change
  NeedsVolumeDialog,      // Ctrl+O: ask for the volume of a volume change
  NeedsInstrumentDialog,  // Tab or Ctrl+I: ask for an instrument change
};

// The string cell the key just before typed a fret digit on, and the fret it
// left there: a digit typed straight after it on the same cell joins it into
// a two-digit fret (1 then 2 is 12), any other digit replaces the fret. Every
// key forgets or renews it; the view also forgets it at a click, a command
// or a paste.
struct FretDigitRun {
  bool open = false;
  int track = 0;
  int column = 0;
  int row = 0;
  uint8_t fret = 0;

  void Forget() { open = false; }
};

// Carries out key_code (scan code in the high byte, character in the low byte)
// on doc at the cursor. Changing track calls stop_playback first, while the
// old track is still current. A dialog request changes nothing yet; every
// outcome but NotConsumed means the event is consumed. digits is the run of
// fret digits the key may continue; it is renewed when the key types a digit
// and forgotten otherwise.
ViewKeyOutcome HandleViewKey(TabDocument& doc, ViewDrawState& state, FretDigitRun& digits,
                             uint16_t key_code, const StopPlaybackRequest& stop_playback);

// The value the dialog of a request starts with: repeat count 1, the cell's
// own tempo, volume or instrument change, else the song tempo or the track's
// volume or instrument (bit 7 set when its notes do not ring).
int KeyDialogInitialValue(const TabDocument& doc, ViewKeyOutcome request);

// Stores what the user confirmed in the dialog of a request: a repeat sign
// with that count at the cursor column, or a "T", "V" or "I" track effect with
// that value in the cursor cell. Sets Modified; the view then redraws. Not
// called when the dialog was cancelled.
void ApplyKeyDialogValue(TabDocument& doc, ViewKeyOutcome request, int value);
