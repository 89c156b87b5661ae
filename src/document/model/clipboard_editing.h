// Marking a run of columns of the current track, copying it into the
// 2,000-cell clipboard and pasting it over the current track. Enabling and
// disabling the Copy and Paste commands stays with the application.
#pragma once

#include <string>

#include "document/model/tab_cell.h"
#include "os/user_message.h"

struct TabDocument;

// Inverts Marking; a mark that starts is anchored at CurColumn. Returns the
// new Marking.
bool ToggleMark(TabDocument& doc);

enum class CopyStatus {
  Copied,    // the mark is off and the clipboard holds the columns
  TooLarge,  // more than 2,000 columns marked: nothing changed, the mark stays on
};

struct CopyResult {
  CopyStatus status;
  int count;                      // columns in the marked range
  platform::UserMessage message;  // the error for TooLarge, none otherwise
};

inline constexpr const char* kClipboardTooLargeMessage =
    "Selected area is too large to fit in clipboard. Try copying smaller portions of the same "
    "block.";

// Copies the columns between MarkColumn and CurColumn (both included, either
// order) of the current track into the clipboard, allocating it if missing.
CopyResult CopyMarked(TabDocument& doc);

// Copies the clipboard over the current track from CurColumn, cut at
// ColumnLimit, and sets Modified. Returns the number of columns written and
// sets MarkColumn to the last of them so that the view can highlight the
// pasted range for one redraw (Marking on, draw, Marking off); Marking is left
// false.
int PasteClipboard(TabDocument& doc);
