// Retuning with the notes kept.
#include "app/retune_command.h"

#include "app/fret_move_report.h"
#include "app/track_capo.h"
#include "document/model/retune.h"
#include "document/tablature_view.h"
#include "document/tuning_dialog.h"
#include "framework/message_box.h"

// Retunes the view's current track to the tuning the dialog returns, leaving early when there is
// none, and redraws before the report so that the moved notes already show behind the message.
void RetuneKeepingNotesCommand(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const int t = doc.CurTrack;
  const std::optional<StringTuning> tuning = AskTrackTuning(doc, t);
  if (!tuning) return;
  const FretMoveCounts counts = RetuneTrackKeepingNotes(doc, t, *tuning, TrackCapo(doc, t));
  view.Redraw();
  ShowUserMessage(FretMoveReport(counts));
}
