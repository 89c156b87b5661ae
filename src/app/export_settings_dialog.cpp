// The export settings dialog.
#include "app/export_settings_dialog.h"

#include <string>

#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/label.h"
#include "framework/num_input_line.h"
#include "framework/program.h"
#include "framework/radio_buttons.h"

namespace {

std::string ActionWord(bool ToPrinter) {
  return ToPrinter ? "Print" : "Export";
}

}  // namespace

// The four controls that hold data are inserted in the order of the fields of
// TExportSettingsRecord: line width, check boxes, page length, radio buttons. The record is
// matched to them by position, so moving an Insert or adding a data control means changing the
// struct as well.
TExportSettingsDialog::TExportSettingsDialog(bool ToPrinter)
    : TDialog(TRect(0, 0, 40, 14), ActionWord(ToPrinter) + " - Settings") {
  options |= ofCentered;
  auto* width =
      new TNumInputLine(TRect(16, 2, 21, 3), 3, files::kMinLineWidth, files::kMaxLineWidth, 0);
  Insert(width);
  Insert(new TLabel(TRect(3, 2, 14, 3), "~L~ine Width", width));
  // The page length sits in the blank gap of the second box's text.
  auto* breaks =
      new TCheckBoxes(TRect(3, 5, 37, 7), {"Break lines at bar", "Page breaks every      lines "});
  Insert(breaks);
  Insert(new TLabel(TRect(3, 4, 11, 5), "~O~ptions", breaks));
  // Comes after the check boxes both to lie over their text and to match PageLength's place in the
  // record.
  Insert(
      new TNumInputLine(TRect(26, 6, 30, 7), 2, files::kMinPageLength, files::kMaxPageLength, 0));
  const std::string word = ActionWord(ToPrinter);
  Insert(
      new TRadioButtons(TRect(3, 8, 37, 10), {word + " all tracks", word + " current track only"}));
  Insert(new TButton(TRect(9, 11, 19, 13), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(21, 11, 31, 13), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
}

bool RunExportSettingsDialog(bool ToPrinter, files::TExportSettings& settings) {
  // The dialog works on this packed copy, and settings is written only after the cancel check,
  // which is how a cancelled dialog leaves it unchanged.
  TExportSettingsRecord record{settings.LineWidth, settings.Options, settings.PageLength,
                               settings.TrackChoice};
  if (TProgram::application->ExecuteDialog(new TExportSettingsDialog(ToPrinter), &record) ==
      cmCancel) {
    return false;
  }
  settings.LineWidth = record.LineWidth;
  settings.Options = record.Options;
  settings.PageLength = record.PageLength;
  settings.TrackChoice = record.TrackChoice;
  return true;
}
