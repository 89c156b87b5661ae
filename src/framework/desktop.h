// TDesktop: the area between the menu bar and the status line (screen rows
// 1 to 23) that holds the windows, over a background pattern.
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

  TBackground* background = nullptr;
};
