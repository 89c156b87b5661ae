// Undo and redo in the editor: every event the application handles ends with
// the song's changes recorded as one step of the document's history, and
// Ctrl+Z and Ctrl+Y (Edit menu) take steps back and forward.
#pragma once

#include <cstdint>

struct EditorDocument;
class TTablatureApp;

// Records what the last event changed in document as one undo step and
// greys Undo and Redo when there is nothing to take back or put back.
void RecordUndoStep(EditorDocument& document);

// Records what is pending, then takes back (cmUndo) or puts back (cmRedo)
// one step of document's history; false when there was none. Undo and Redo
// are greyed or given back as the history now allows.
bool TakeUndoStep(EditorDocument& document, uint16_t command);

// Carries out cmUndo and cmRedo on the application's document: stops
// playback, takes the step, scrolls the view to the restored cursor and
// redraws. False for other commands.
bool CarryOutUndoCommand(TTablatureApp& app, uint16_t command);
