// Preset buttons tell the dialog about every choice so it can copy the
// preset's notes into the note selectors.
#include "document/preset_buttons.h"

#include "document/tuning_commands.h"
#include "framework/group.h"

void TPresetButtons::Press(int item) {
  TRadioButtons::Press(item);
  Message(owner, evCommand, cmPresetChosen, this);
}

void TPresetButtons::MovedTo(int item) {
  TRadioButtons::MovedTo(item);
  Message(owner, evCommand, cmPresetChosen, this);
}
