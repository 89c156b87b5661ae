// The dialogs that ask for the value of a track effect (tempo, volume,
// instrument change) or of a repeat sign, opened by keys typed into the grid.
#pragma once

#include <cstdint>

#include "document/view_keys.h"

// The "Insert Instrument Change" dialog. value and the result use the byte of
// an instrument change: program 0..127 in bits 0..6, bit 7 set when the notes
// do not ring. Returns -1 when the dialog is cancelled.
int RunInstrumentChangeDialog(uint8_t value);

// Runs the dialog that a key asked for (repeat count, tempo, volume or
// instrument change), starting from initial. Returns the confirmed value, or
// -1 when the dialog is cancelled or the request needs no dialog.
int RunKeyDialog(ViewKeyOutcome request, int initial);
