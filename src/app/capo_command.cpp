// Setting the current track's capo through the one-number dialog.
#include "app/capo_command.h"

#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "framework/number_dialog.h"

namespace {

constexpr int kCapoDialogWidth = 28;
constexpr int kCapoDigits = 2;

}  // namespace

void TrackCapoCommand(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const int track = doc.CurTrack;
  const int32_t value = RunNumberDialog(kCapoDialogWidth, TrackDialogTitle(track, "Capo"),
                                        "Capo (0-12)", 0, kMaxCapo, doc.Capo[track], kCapoDigits);
  if (value < 0 || value == doc.Capo[track]) return;
  doc.Capo[track] = static_cast<uint8_t>(value);
  doc.Modified = true;
  view.Redraw();
}
