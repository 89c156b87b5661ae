// The Undo and Redo commands and the recording of steps after each event.
#include "app/undo_commands.h"

#include "app/commands.h"
#include "app/tablature_app.h"
#include "document/cursor_moves.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"

namespace {

// Has to run after each change of the history, or the menu would offer a step that does not exist
// or grey one that does.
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

void RecordUndoStep(EditorDocument& document) {
  document.History.Record(document);
  UpdateUndoCommands(document.History);
}

bool TakeUndoStep(EditorDocument& document, uint16_t command) {
  UndoHistory& history = document.History;
  // Edits not yet recorded become a step of their own first, so that Undo takes back those edits
  // and not the step before them.
  history.Record(document);
  const bool done = command == cmUndo ? history.Undo(document) : history.Redo(document);
  UpdateUndoCommands(history);
  return done;
}

bool CarryOutUndoCommand(TTablatureApp& app, uint16_t command) {
  if (command != cmUndo && command != cmRedo) return false;
  EditorDocument& document = app.Document();
  // Playback stops before the step changes the document it is playing from.
  app.PlayState().StopPlayback(document);
  // The command counts as handled even when there was no step to take or there is no window to
  // redraw.
  if (!TakeUndoStep(document, command) || app.Window == nullptr) return true;
  TTablatureView& view = *app.Window->View;
  // Scrolling comes first so that the redraw shows the columns around the restored cursor.
  ScrollCursorIntoView(document, view);
  view.DrawView();
  return true;
}
