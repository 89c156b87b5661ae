// Building and running the Blank lines dialog.
#include "document/blank_lines_dialog.h"

#include <cstdint>

#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/program.h"

namespace {

// Data record: the check-box word.
//   bit 0  "Blank line on top"
//   bit 1  "Blank line on bottom"
using BlankLinesDialogData = uint16_t;
constexpr uint16_t kBlankTopBit = 0x0001;
constexpr uint16_t kBlankBottomBit = 0x0002;

// Only the check boxes carry a setting, so the record is a single word; the order of the two
// labels must match the bit constants above.
TDialog* MakeBlankLinesDialog(int track) {
  auto* dialog = new TDialog(TRect(0, 0, 33, 8), TrackDialogTitle(track, "Blank Lines"));
  dialog->options |= ofCentered;
  dialog->Insert(
      new TCheckBoxes(TRect(2, 2, 31, 4), {"Blank line on top", "Blank line on bottom"}));
  dialog->Insert(new TButton(TRect(6, 5, 16, 7), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(17, 5, 27, 7), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

}  // namespace

void RunBlankLinesDialog(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const int t = doc.CurTrack;
  // The dialog edits this copy, not the document: top on and bottom off gives 1, both on gives 3.
  // Cancel therefore has nothing to undo.
  BlankLinesDialogData lines = static_cast<uint16_t>((doc.BlankTop[t] ? kBlankTopBit : 0) |
                                                     (doc.BlankBottom[t] ? kBlankBottomBit : 0));
  if (TProgram::application->ExecuteDialog(MakeBlankLinesDialog(t), &lines) == cmCancel) return;
  doc.BlankTop[t] = (lines & kBlankTopBit) != 0;
  doc.BlankBottom[t] = (lines & kBlankBottomBit) != 0;
  // Rows 0 and 7 are the text lines, which may just have been switched off, while row 6 is a
  // string every track has. This runs before the redraw so that the view is drawn with a valid
  // cursor row.
  doc.CurRow = 6;
  view.Redraw();
  doc.Modified = true;
}
