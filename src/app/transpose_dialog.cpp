// The Transpose dialog and the transposition that follows it.
#include "app/transpose_dialog.h"

#include <algorithm>

#include "app/fret_move_report.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "framework/button.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/num_input_line.h"
#include "framework/program.h"
#include "framework/radio_buttons.h"

namespace {

constexpr int kSemitoneDigits = 3;  // "-12"

// The semitones field: as any number field, but a minus sign typed over the
// whole text (as the field comes, "0" selected) replaces it, so a downward
// transposition is typed as it is read.
class TSemitonesInputLine : public TNumInputLine {
 public:
  explicit TSemitonesInputLine(const TRect& bounds)
      : TNumInputLine(bounds, kSemitoneDigits, -kTransposeLimit, kTransposeLimit, 0) {}

  // Handles the minus before the base class sees it. With "0" selected, SelStart is 0 and SelEnd
  // is 1, the size of the text, so the text is deleted and the base class then receives the minus
  // in an empty field. With part of the text selected, the key goes to the base class unchanged.
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.charCode == '-' && SelStart == 0 &&
        SelEnd == static_cast<int>(Data.size())) {
      DeleteSelection();
      CurPos = 0;
    }
    TNumInputLine::HandleEvent(event);
  }
};

}  // namespace

TTransposeDialog::TTransposeDialog() : TDialog(TRect(0, 0, 44, 14), "Transpose") {
  options |= ofCentered;
  // The semitones, scope and way controls must be inserted in this order, because the dialog's
  // data is laid out in control order and has to match TTransposeRecord.
  auto* semitones = new TSemitonesInputLine(TRect(29, 2, 34, 3));
  Insert(semitones);
  Insert(new TLabel(TRect(3, 2, 28, 3), "~S~emitones (-12 to +12)", semitones));
  auto* scope =
      new TRadioButtons(TRect(3, 5, 27, 8), {"Marked columns", "Current track", "Whole song"});
  Insert(scope);
  Insert(new TLabel(TRect(3, 4, 13, 5), "~C~olumns", scope));
  auto* way = new TRadioButtons(TRect(3, 10, 27, 12), {"Keep the strings", "Keep it playable"});
  Insert(way);
  Insert(new TLabel(TRect(3, 9, 9, 10), "~W~ay", way));
  Insert(new TButton(TRect(30, 5, 40, 7), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(30, 7, 40, 9), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
}

TransposeSpan SpanOfScope(const TabDocument& doc, TransposeScope scope) {
  switch (scope) {
    case kScopeMarkedColumns: {
      const int mark = doc.Marking ? doc.MarkColumn : doc.CurColumn;
      // The mark may lie on either side of the cursor, so the ends are sorted: a mark at 9 with
      // the cursor at 4 gives 4 to 9. Without a mark both ends are the cursor's column.
      return {doc.CurTrack, std::min<int>(mark, doc.CurColumn), std::max<int>(mark, doc.CurColumn)};
    }
    case kScopeCurrentTrack:
      return {doc.CurTrack, 1, ColumnLimit};
    case kScopeWholeSong:
      break;
  }
  // Track 0 stands for the whole song here; a scope value outside the enum ends up here too.
  return {0, 1, ColumnLimit};
}

void TransposeCommand(TTablatureView& view) {
  TabDocument& doc = view.Document;
  // These are the values the dialog opens with, and the same record holds the user's choices after
  // OK.
  TTransposeRecord record{0, doc.Marking ? kScopeMarkedColumns : kScopeCurrentTrack, 0};
  if (TProgram::application->ExecuteDialog(new TTransposeDialog, &record) == cmCancel) return;
  // Leaving here also skips the redraw and the report.
  if (record.Semitones == 0) return;

  const TransposeWay way =
      record.Way == 1 ? TransposeWay::kKeepPlayable : TransposeWay::kKeepStrings;
  const FretMoveCounts counts = Transpose(
      doc, SpanOfScope(doc, static_cast<TransposeScope>(record.Scope)), record.Semitones, way);
  view.Redraw();
  ShowUserMessage(FretMoveReport(counts));
}
