// Setting the current track's capo through the one-number dialog. On a track
// that holds notes the user chooses whether the notes keep their sound (each
// fret moves by the capo's change the other way) or their frets.
#include "app/capo_command.h"

#include "app/fret_move_report.h"
#include "document/model/retune.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "framework/message_box.h"
#include "framework/number_dialog.h"

namespace {

constexpr int kCapoDialogWidth = 28;
constexpr int kCapoDigits = 2;

bool TrackHoldsNotes(const TabDocument& doc, int t) {
  if (!doc.Cells[t]) return false;
  for (const TTabCell& cell : *doc.Cells[t]) {
    for (const uint8_t fret : cell.Fret) {
      if (IsFretValue(fret)) return true;
    }
  }
  return false;
}

}  // namespace

void TrackCapoCommand(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const int track = doc.CurTrack;
  const int32_t value = RunNumberDialog(kCapoDialogWidth, TrackDialogTitle(track, "Capo"),
                                        "Capo (0-12)", 0, kMaxCapo, doc.Capo[track], kCapoDigits);
  if (value < 0 || value == doc.Capo[track]) return;
  FretMoveCounts moved;
  if (TrackHoldsNotes(doc, track)) {
    switch (MessageBox("Keep the sound?", mfConfirmation | mfYesNoCancel)) {
      case cmYes:
        moved = ChangeCapoKeepingSound(doc, track, doc.Capo[track], value);
        break;
      case cmNo:
        break;
      default:
        return;  // the capo stays as it was
    }
  }
  doc.Capo[track] = static_cast<uint8_t>(value);
  doc.Modified = true;
  view.Redraw();
  ShowUserMessage(FretMoveReport(moved));
}
