// The Track menu's capo: a one-number dialog that puts the current track's
// capo on a fret (0 takes it off).
#pragma once

class TTablatureView;

// Asks for the current track's capo (0..12) in "Track n - Capo"; OK sets it
// and redraws the view, Cancel leaves it. The frets stay as they are: the
// track sounds the capo's change higher or lower.
void TrackCapoCommand(TTablatureView& view);
