// The warning shown at start-up under Windows 95 or later, with its "Don't
// show this message again" box kept in the configuration.
#pragma once

#include "framework/dialog.h"

class TProgram;

// 57 x 15, centred, titled "Warning": two texts, one check box and OK; the
// check box has the focus. Its data is one 16-bit word, bit 0 the box.
class TWarningDialog : public TDialog {
 public:
  TWarningDialog();
};

// Shows the warning unless the configuration says not to or windows_major is
// below 4. Closing it with OK and the box marked stores that in Config and
// saves the configuration; Esc changes nothing.
void ShowWindows95Warning(TProgram& app, int windows_major);
