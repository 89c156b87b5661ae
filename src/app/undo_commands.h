// Undo and redo in the editor: every event the application handles ends with
// the song's changes recorded as one step of the view's history, and Ctrl+Z
// and Ctrl+Y (Edit menu) take steps back and forward.
#pragma once

#include <cstdint>

class TTablatureApp;

// Records what the last event changed as one undo step and greys Undo and
// Redo when there is nothing to take back or put back.
void RecordUndoStep(TTablatureApp& app);

// Carries out cmUndo and cmRedo: stops playback, takes back (puts back) one
// step, scrolls to the restored cursor and redraws. False for other commands.
bool CarryOutUndoCommand(TTablatureApp& app, uint16_t command);
