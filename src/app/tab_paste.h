// A text pasted into the grid, read as a tab: its staffs overwrite the cells
// of the current track and the tracks below it from the cursor on, as Paste
// writes the clipboard (whole cells, no column flags), in one event and so
// one undo step. A text that is no tab changes nothing and says so.
#pragma once

#include <string_view>

#include "os/user_message.h"

struct TabDocument;
class TTablatureApp;

inline constexpr const char* kPasteIsNoTabMessage =
    "The pasted text is not a tab: no staff of 4 to 6 string lines.";

struct TabPasteResult {
  bool pasted = false;
  int columns = 0;                // columns written on each track
  int tracks = 0;                 // tracks written, from the current one down
  int staffs_left_out = 0;        // staffs below the last track
  int lines_left_out = 0;         // string lines above a track's top string
  platform::UserMessage message;  // not a tab, or what was left out
};

// Reads text with the text tab reader and writes what it finds over doc from
// CurTrack and CurColumn, cut at the last column. Each track keeps its
// strings and tuning: a staff's lines go to the strings from the bottom one
// up, and lines above the track's top string are left out. Sets Modified,
// ends the mark and sets MarkColumn to the last column written (as
// PasteClipboard does) when something was pasted.
TabPasteResult PasteTextTab(TabDocument& doc, std::string_view text);

// The grid's paste: PasteTextTab on the application's document, the pasted
// columns shown marked, and the message in a box.
void CarryOutTabPaste(TTablatureApp& app, std::string_view text);
