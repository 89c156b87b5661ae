// Copy (Ctrl+C) with the system clipboard: the marked columns go into the
// editor's own clipboard as always, and also, as text tab, onto the system
// clipboard through the screen's back end.
#pragma once

#include <string>

struct TabDocument;
class TTablatureApp;
class TTablatureView;

// Columns first..last (either order) of doc's current track as the text tab
// Export writes for a song of that one track with the default settings: the
// track's strings, tuning and effects, the columns' bar lines, the song's title.
std::string MarkedColumnsText(const TabDocument& doc, int first, int last);

// Carries out Copy: CopyNotes, then, when the columns were copied, hands
// their text to the back end's CopyToClipboard once.
void CopyNotesWithSystemClipboard(TTablatureApp& app, TTablatureView& view);
