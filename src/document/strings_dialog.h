// The Strings dialog of the Track menu: switches the current track between
// four-string bass, five-string bass, banjo and guitar.
#pragma once

class TTablatureView;

// Runs the dialog with the current track's layout chosen; on OK writes the
// chosen layout (strings, banjo flag, instrument, let-ring, tuning of the used
// strings), puts the cursor on string 6, redraws and sets Modified. Cancel
// changes nothing.
void RunStringsDialog(TTablatureView& view);
