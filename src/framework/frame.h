// TFrame: the border of a window with its title, close and zoom icons and
// number. It reads the title from the window each time it draws, so a window
// whose title buffer is rewritten only needs a redraw. Mouse actions on the
// frame move, close, zoom or resize the window.
#pragma once

#include "framework/view.h"

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
};
