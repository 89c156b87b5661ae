// TDialog: a grey, movable, closable window that runs modally. Esc ends it
// with cmCancel, Enter presses the default button, and cmOK / cmCancel /
// cmYes / cmNo end it with that command once every control is Valid (Cancel
// needs no check).
#pragma once

#include "framework/window.h"

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
};
