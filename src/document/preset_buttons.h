// TPresetButtons: the Tuning dialog's column of named tunings. Pressing a
// button or moving onto it with the arrow keys applies that tuning at once.
#pragma once

#include "framework/radio_buttons.h"

class TPresetButtons : public TRadioButtons {
 public:
  using TRadioButtons::TRadioButtons;

  // Both mark the item, then send cmPresetChosen to the dialog.
  void Press(int item) override;
  void MovedTo(int item) override;
};
