// File / Configuration: the sound card, the two MIDI ports and the playback
// options, saved to the configuration file.
#pragma once

#include "app/config_dialog_data.h"
#include "framework/dialog.h"

// The "Configuration" dialog. The two port fields stand in the gaps of the
// two MIDI rows and are always editable.
class TConfigDialog : public TDialog {
 public:
  TConfigDialog();
};

// Runs the dialog on the settings in Config; Save stores them in Config and
// writes the configuration file (also when nothing changed), showing an error
// box when the file cannot be written. Cancel changes nothing. The new card
// takes effect when playback next starts.
void RunConfigDialog();
