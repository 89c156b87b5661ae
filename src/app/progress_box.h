// The small box that says what the program is busy with ("Saving",
// "Loading", "Exporting", "Printing") while a file operation runs without
// handling events.
#pragma once

#include <string_view>

#include "framework/dialog.h"

class TProgressBox : public TDialog {
 public:
  // A 17 x 3 box without title, neither movable nor closable, centred on the
  // desktop, showing word centred on its middle line.
  explicit TProgressBox(std::string_view word);
};
