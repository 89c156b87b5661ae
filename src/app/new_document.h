// File / New: asks how many beats a bar has, then empties the song and lays
// out fresh bar lines.
#pragma once

#include <cstdint>

#include "framework/dialog.h"

class TTablatureWindow;

#pragma pack(push, 1)
// The data record of the New - Settings dialog, in control order:
//
// | offset | size | field   | control                                         |
// |--------|------|---------|-------------------------------------------------|
// | 0      | 2    | BarLine | radio buttons: 0 "None", 1 "Create every ..."   |
// | 2      | 4    | Beats   | numeric field 1..16: beats per bar              |
struct TNewSettingsData {
  uint16_t BarLine;
  int32_t Beats;
};
#pragma pack(pop)
static_assert(sizeof(TNewSettingsData) == 6);

// The "New - Settings" dialog: bar lines none or every n beats; the beats
// field is checked on OK whatever the choice.
class TNewSettingsDialog : public TDialog {
 public:
  TNewSettingsDialog();
};

// Runs the settings dialog (starting from bar lines every 4 beats); on OK
// resets the window's document (EditorDocument::StartNewSong): tempo 120, one fresh track with bar
// lines every 4 x beats columns (none for "None"), no title, author or comments, no file name,
// "Untitled" in the frame, not modified. Cancel changes nothing. The caller has already stopped
// playback and dealt with unsaved changes.
void NewDocument(TTablatureWindow& window);
