// The Windows 95 warning dialog and the check around it.
#include "app/warning_dialog.h"

#include <cstdint>

#include "app/config_file.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/program.h"
#include "framework/static_text.h"

namespace {

// Shows a start-up warning from this Windows major version on, until the user opts out. The dialog
// has one data word for its check box, and ShowWindows95Warning turns a marked box into a saved
// configuration setting.
constexpr int kFirstWindowsWithWarning = 4;

}  // namespace

// The check box is the one control here with data to exchange, which is why a single 16-bit word
// serves as the record.
TWarningDialog::TWarningDialog() : TDialog(TRect(0, 0, 57, 15), "Warning") {
  options |= ofCentered;
  Insert(new TStaticText(
      TRect(3, 2, 56, 7),
      "When running under Windows 95, Kordex will only work in Full Screen mode. If you are "
      "running Kordex in a window, press Alt+Enter to switch to Full Screen mode, otherwise the "
      "characters will look wrong."));
  Insert(new TStaticText(TRect(3, 7, 56, 9),
                         "Also, you should close any other open applications when running "
                         "Kordex to get the most accurate timing."));
  Insert(new TCheckBoxes(TRect(11, 10, 46, 11), {"Don't show this message again"}));
  Insert(new TButton(TRect(24, 12, 34, 14), "O~K~", cmOK, bfDefault));
  SelectNext(false);
}

void ShowWindows95Warning(TProgram& app, int windows_major) {
  if (Config.NoWin95Warning() != 0) return;
  if (windows_major < kFirstWindowsWithWarning) return;
  // Starts at 0, so the box comes up unmarked, and a dialog left with Esc still reads as unmarked
  // below.
  uint16_t dont_show_again = 0;
  app.ExecuteDialog(new TWarningDialog(), &dont_show_again);
  if (dont_show_again == 0) return;
  // Set before SaveConfig, so that the saved configuration includes it.
  Config.SetNoWin95Warning(1);
  SaveConfig();
}
