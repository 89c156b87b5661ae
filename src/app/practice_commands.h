// The Play menu's practice commands: looping the marked columns (or the bar
// under the cursor), playing faster or slower, the speed trainer dialog, and
// the metronome, count-in and grid-end switches. The settings are kept in the
// configuration file (app/practice_settings.h) as soon as they change.
#pragma once

#include <cstdint>

#include "sound/practice.h"

class TTablatureApp;
class TTablatureView;
struct TabDocument;
struct TMenu;

// The columns "Loop marked" plays: the marked range as it stands, else the
// bar that holds the cursor.
sound::LoopRange LoopOfCursor(const TabDocument& doc);

// Starts the loop (playback under way stops first), the tracks chosen as
// the last F5 or F6 chose them.
void LoopMarkedCommand(TTablatureApp& app, TTablatureView& view);
// One step of 5 % up (+1) or down (-1), heard from the next column when playing.
void ChangeSpeedCommand(TTablatureApp& app, int direction);
void ToggleMetronomeCommand(TTablatureApp& app);
void ToggleCountInCommand(TTablatureApp& app);
void TogglePlayToGridEndCommand(TTablatureApp& app);
// The "Speed trainer" dialog: start, step, target and whether loops use it.
void SpeedTrainerCommand(TTablatureApp& app);

// Writes the practice settings changed while a song played, telling a
// failure; nothing when none waits.
void SaveDeferredPracticeSettings(TTablatureApp& app);

// Shows the switches' states as their items' key labels ("F9 on", "off").
void ShowPracticeSwitches(TMenu& menu);
