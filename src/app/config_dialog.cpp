// The Configuration dialog and the save that follows it.
#include "app/config_dialog.h"

#include <string>

#include "app/config_file.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/num_input_line.h"
#include "framework/program.h"
#include "framework/radio_buttons.h"

// Builds the dialog, and RunConfigDialog carries the settings through it: Config to a data record,
// the record through the controls, then back to Config and to disk. The data controls are inserted
// in the order of the record's fields (card, SB port, MPU port, options), so reordering them would
// mix up the values.
TConfigDialog::TConfigDialog() : TDialog(TRect(0, 0, 45, 16), "Configuration") {
  options |= ofCentered;
  auto* cards = new TRadioButtons(
      TRect(3, 3, 42, 8), {"None", "Adlib compatible", "SB Pro/16", "SB MIDI Out      (port      )",
                           "MPU-401 MIDI Out (port      )"});
  Insert(cards);
  Insert(new TLabel(TRect(3, 2, 14, 3), "Sound ~c~ard", cards));
  // The card group starts at row 3, so its fourth and fifth choices are on rows 6 and 7, where the
  // port fields must stay.
  Insert(new TNumInputLine(TRect(31, 6, 36, 7), 3, 1, 999, 0));
  Insert(new TNumInputLine(TRect(31, 7, 36, 8), 3, 1, 999, 0));
  auto* options_boxes = new TCheckBoxes(
      TRect(3, 10, 42, 12), {"Send General MIDI program changes", "Play muted strings"});
  Insert(options_boxes);
  Insert(new TLabel(TRect(3, 9, 14, 10), "~O~ptions", options_boxes));
  Insert(new TButton(TRect(11, 13, 21, 15), "~S~ave", cmOK, bfDefault));
  Insert(new TButton(TRect(24, 13, 34, 15), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
}

void RunConfigDialog() {
  TConfigDialogData data = ConfigDialogDataFrom(Config);
  if (TProgram::application->ExecuteDialog(new TConfigDialog, &data) == cmCancel) return;

  // Must come before SaveConfig, which writes the global Config.
  ApplyConfigDialogData(data, Config);
  ShowUserMessage(SaveConfig().message);
}
