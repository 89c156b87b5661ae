// The Blank lines dialog of the Track menu: switches the text lines above and
// below the current track's strings on and off.
#pragma once

class TTablatureView;

// Runs the dialog with the track's two settings; on OK stores them, puts the
// cursor on string 6 (off any text line that may have gone), redraws and sets
// Modified. Cancel changes nothing.
void RunBlankLinesDialog(TTablatureView& view);
