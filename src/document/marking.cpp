// The clipboard logic itself lives in the model; these wrappers add what only
// a screen has: the command set, the error box and the redraw.
#include "document/marking.h"

#include "document/model/clipboard_editing.h"
#include "document/tablature_view.h"
#include "framework/message_box.h"

void MarkToggle(TTablatureView& view) {
  if (ToggleMark(view.Document)) {
    TView::EnableCommand(kCopyNotesCommand);
  } else {
    TView::DisableCommand(kCopyNotesCommand);
  }
  view.Redraw();
}

void CopyNotes(TTablatureView& view) {
  const CopyResult result = CopyMarked(view.Document);
  if (result.status == CopyStatus::TooLarge) {
    ShowUserMessage(result.message);
    return;
  }
  TView::DisableCommand(kCopyNotesCommand);
  TView::EnableCommand(kPasteNotesCommand);
  view.Redraw();
}

void PasteNotes(TTablatureView& view) {
  PasteClipboard(view.Document);
  view.ShowPastedRange();
  TView::DisableCommand(kCopyNotesCommand);
}
