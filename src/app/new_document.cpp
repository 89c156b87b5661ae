// The New - Settings dialog and the reset of the song that follows it.
#include "app/new_document.h"

#include "app/tablature_window.h"
#include "document/model/editor_document.h"
#include "framework/button.h"
#include "framework/label.h"
#include "framework/num_input_line.h"
#include "framework/program.h"
#include "framework/radio_buttons.h"

TNewSettingsDialog::TNewSettingsDialog() : TDialog(TRect(0, 0, 46, 7), "New - Settings") {
  options |= ofCentered;
  // The beats field sits in the blank gap of the second radio item.
  auto* bar_lines = new TRadioButtons(TRect(3, 3, 32, 5), {"None", "Create every      beats"});
  // The order of insertion matters: the radio buttons come before the number field, as BarLine
  // comes before Beats in TNewSettingsData.
  Insert(bar_lines);
  Insert(new TLabel(TRect(3, 2, 13, 3), "~B~ar Lines", bar_lines));
  Insert(new TNumInputLine(TRect(21, 4, 25, 5), 2, 1, 16, 0));
  Insert(new TButton(TRect(34, 2, 44, 4), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(34, 4, 44, 6), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
}

void NewDocument(TTablatureWindow& window) {
  TNewSettingsData settings{1, 4};
  if (TProgram::application->ExecuteDialog(new TNewSettingsDialog, &settings) == cmCancel) return;

  window.Document.StartNewSong(settings.BarLine * settings.Beats);
  window.ShowReplacedSong();
}
