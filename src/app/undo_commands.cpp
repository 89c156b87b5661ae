// The Undo and Redo commands and the recording of steps after each event.
#include "app/undo_commands.h"

#include "app/commands.h"
#include "app/tablature_app.h"
#include "document/cursor_moves.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"

namespace {

// Keeps the undo history in step with the song and the Undo and Redo commands in step with the
// history. RecordUndoStep runs after an event, while CarryOutUndoCommand moves through the steps
// itself, and both finish here so the menu shows what is possible now.
void UpdateUndoCommands(const UndoHistory& history) {
  if (history.CanUndo()) {
    TView::EnableCommand(cmUndo);
  } else {
    TView::DisableCommand(cmUndo);
  }
  if (history.CanRedo()) {
    TView::EnableCommand(cmRedo);
  } else {
    TView::DisableCommand(cmRedo);
  }
}

}  // namespace

void RecordUndoStep(TTablatureApp& app) {
  if (app.Window == nullptr || app.Window->View == nullptr) return;
  TTablatureView& view = *app.Window->View;
  view.History.Record(view);
  UpdateUndoCommands(view.History);
}

bool CarryOutUndoCommand(TTablatureApp& app, uint16_t command) {
  if (command != cmUndo && command != cmRedo) return false;
  // The command is still claimed without a view, so it does not travel on to other handlers.
  if (app.Window == nullptr || app.Window->View == nullptr) return true;
  TTablatureView& view = *app.Window->View;
  app.PlayState().StopPlayback(view);
  // Changes not yet recorded become a step of their own first; otherwise Undo would start from a
  // state the history does not know.
  view.History.Record(view);
  const bool done = command == cmUndo ? view.History.Undo(view) : view.History.Redo(view);
  if (done) {
    // The view is passed twice because it serves both as the document and as the drawing state
    // that the scrolling adjusts.
    ScrollCursorIntoView(view, view);
    view.DrawView();
  }
  // Updated even when no step was taken, since the Record call above may have changed the history.
  UpdateUndoCommands(view.History);
  return true;
}
