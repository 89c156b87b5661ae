// The Mark on/off, Copy and Paste commands of the Edit menu, carried out on
// the tablature view for the application's command handler, together with
// the enabling of the Copy and Paste commands they imply.
#pragma once

#include <cstdint>

class TTablatureView;

// The command numbers of Copy and Paste. The application defines the same
// numbers as cmCopyNotes and cmPasteNotes; the document layer cannot see its
// headers, so they are repeated here (a test checks that they agree).
constexpr uint16_t kCopyNotesCommand = 110;
constexpr uint16_t kPasteNotesCommand = 111;

// Starts a mark at the cursor (enabling Copy) or ends it (disabling Copy),
// then redraws.
void MarkToggle(TTablatureView& view);

// Copies the marked columns of the current track into the clipboard: the
// mark ends, Copy is disabled, Paste enabled, and the view redrawn. More than
// 2,000 columns are refused with an error box and the mark stays on.
void CopyNotes(TTablatureView& view);

// Pastes the clipboard over the current track from the cursor, cut at the
// last column, and shows the pasted columns marked until the next redraw.
// Disables Copy and sets Modified.
void PasteNotes(TTablatureView& view);
