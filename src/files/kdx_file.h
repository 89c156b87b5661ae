// Saving a document to a .KDX file and opening one, with every failure
// returned as a value that carries the text for the user. The file dialogs,
// the overwrite question, the progress box, FileName and the window title are
// the application's.
#pragma once

#include <string>

#include "document/model/tab_cell.h"
#include "files/kdx_song.h"
#include "os/user_message.h"

struct TabDocument;

struct SaveResult {
  bool saved;
  // When not saved, an error: "Error creating file: " + path, CR, the reason.
  platform::UserMessage message;
};

// Writes doc to path through platform::ReplaceFile, so that path is replaced
// only by a complete file (links and permissions respected). On success
// clears Modified; on any failure the old file and the document are untouched
// and no temporary file is left.
SaveResult SaveDocumentFile(TabDocument& doc, const std::string& path);

enum class OpenStatus {
  Opened,        // song holds the file's contents
  CannotOpen,    // error box
  Unrecognized,  // information box
  LaterVersion,  // information box
  Damaged,       // information box, refused like an unknown format
};

struct OpenResult {
  OpenStatus status;
  platform::UserMessage message;  // the refusal; none when Opened
  LoadedSong song;                // filled when Opened
};

// Reads the whole file at path and checks it; the editor's document is not
// touched. What is not a regular file (a FIFO, a device) is refused at once
// with "Error opening file: " + path, CR, "Not a regular file". Pass the song of an Opened result
// to ApplyLoadedSong (kdx_song.h).
OpenResult OpenDocumentFile(const std::string& path);

struct LoadResult {
  OpenStatus status;
  // The refusal, or a warning "Not enough memory to load all tracks!" when
  // Opened with fewer tracks than the file holds.
  platform::UserMessage message;
  int loaded_tracks;  // tracks now in the document when Opened, else 0
};

// Opens path and, only when the whole file is sound, replaces doc's song with
// it (ApplyLoadedSong: cursor to track 1, Modified cleared). A refused file
// leaves doc exactly as it was.
LoadResult LoadDocumentFile(TabDocument& doc, const std::string& path);

// Largest file OpenDocumentFile reads; any Kordex song is far smaller (a
// four-track song of the densest content is about 520 KB).
constexpr size_t kMaxDocumentFileBytes = 4 * 1024 * 1024;
