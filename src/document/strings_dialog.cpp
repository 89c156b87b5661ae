// Building and running the Strings dialog; the layouts themselves are the
// StringsChoices table of the document model.
#include "document/strings_dialog.h"

#include <string>
#include <vector>

#include "document/model/string_presets.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "framework/program.h"
#include "framework/radio_buttons.h"

namespace {

// Data record: the index of the chosen layout in StringsChoices.
using StringsDialogData = uint16_t;

TDialog* MakeStringsDialog(int track) {
  auto* dialog = new TDialog(TRect(0, 0, 35, 9), TrackDialogTitle(track, "Strings"));
  dialog->options |= ofCentered;
  std::vector<std::string> texts;
  // The buttons follow the table's order, which is what lets the chosen button's number serve as
  // an index into StringsChoices.
  for (const StringsChoice& choice : StringsChoices) texts.emplace_back(choice.text);
  auto* choices = new TRadioButtons(TRect(3, 3, 22, 7), std::move(texts));
  dialog->Insert(choices);
  dialog->Insert(new TLabel(TRect(3, 2, 21, 3), "Number of ~s~trings", choices));
  dialog->Insert(new TButton(TRect(23, 3, 33, 5), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(23, 5, 33, 7), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

}  // namespace

void RunStringsDialog(TTablatureView& view) {
  TabDocument& doc = view.Document;
  // This variable carries data both ways: it marks the current layout when the dialog opens and
  // holds the chosen button's index after OK. Its type has to match the radio buttons' data
  // record.
  StringsDialogData choice = static_cast<uint16_t>(CurrentStringsChoice(doc));
  if (TProgram::application->ExecuteDialog(MakeStringsDialog(doc.CurTrack), &choice) == cmCancel) {
    return;
  }
  // An index outside the table leaves the track as it is instead of reaching ApplyStringsChoice.
  if (choice >= StringsChoices.size()) return;
  ApplyStringsChoice(doc, choice);
  // Redrawn only after the layout is applied, since the picture is built from the track's string
  // count and tuning.
  view.Redraw();
}
