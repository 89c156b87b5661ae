// File / Configuration: the sound card, the two MIDI ports and the playback
// options, saved to the configuration file.
#pragma once

#include <cstdint>

#include "framework/dialog.h"

#pragma pack(push, 1)
// The data record of the Configuration dialog, in control order:
//
// | offset | size | field      | control                                      |
// |--------|------|------------|----------------------------------------------|
// | 0      | 2    | CardKind   | radio buttons: ckNone .. ckMpu401            |
// | 2      | 4    | SbMidiPort | numeric field 1..999: the port's hex digits  |
// | 6      | 4    | MpuPort    | numeric field 1..999                         |
// | 10     | 2    | Options    | check boxes: bit 0 program changes, bit 1    |
// |        |      |            | muted strings                                |
struct TConfigDialogRecord {
  uint16_t CardKind;
  int32_t SbMidiPort;
  int32_t MpuPort;
  uint16_t Options;
};
#pragma pack(pop)
static_assert(sizeof(TConfigDialogRecord) == 12);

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
