// The song being edited, as the application owns it: the song and its editing
// state (TabDocument: the cursor, the mark, the clipboard), its undo history,
// and the file it belongs to. Screen-free: the tablature view draws it and
// edits it, while playback, recovery, undo, the exports and the imports work
// on it without a view.
#pragma once

#include <string>

#include "document/model/tab_document.h"
#include "document/model/undo_history.h"

struct EditorDocument : TabDocument {
  // One empty six-string track with a bar line after every 16th column, as the
  // editor starts; the history starts from it as the saved state. The
  // clipboard is allocated separately (AllocateClipboard), where a shortage
  // can be told.
  EditorDocument();

  // File / New: tempo 120, one fresh track with a bar line after every
  // 4 x beats_per_bar columns (none for 0), no title, author, comments or
  // file name, not modified, and a history that starts here as saved. The
  // clipboard and the mark stay as they were.
  void StartNewSong(int beats_per_bar);

  // The song's undo and redo steps; the application records and replays them.
  UndoHistory History;

  // The song's file (absolute path); empty while it is untitled.
  std::string FileName;
  // The text tab an untitled song was imported from (Save proposes its name
  // with .KDX); empty otherwise.
  std::string ImportedFrom;
};
