// The Instrument dialog of the Track menu: the General MIDI program of the
// current track, the program of its muted strings, and whether notes ring.
#pragma once

class TTablatureView;

// Runs the dialog with the track's settings; on OK stores the two programs
// and the let-ring setting and sets Modified (nothing visible changes, so the
// view is not redrawn). Cancel changes nothing.
void RunInstrumentDialog(TTablatureView& view);
