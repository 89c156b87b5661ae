// TDesktop: the area between the menu bar and the status line (screen rows
// 1 to 23 at 80 x 25) that holds the windows, over a background pattern.
// When the screen is resized, windows follow their grow modes and the
// centred ones (dialogs, message boxes) are centred again.
#pragma once

#include "framework/group.h"

// Fills its bounds with one pattern character in the background colour.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, uint8_t pattern);
  void Draw() override;

  uint8_t pattern;
};

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);
  void ChangeBounds(const TRect& bounds) override;

  TBackground* background = nullptr;
};
