// Track / Retune keeping the notes: the Tuning dialog, whose OK here moves
// every note of the current track to the fret that keeps its pitch on the new
// tuning instead of leaving the frets (and so changing the sound).
#pragma once

class TTablatureView;

// Runs the Tuning dialog for the current track; on OK retunes it keeping its
// notes, redraws the view and reports the notes that changed string or could
// not be placed. Cancel changes nothing.
void RetuneKeepingNotesCommand(TTablatureView& view);
