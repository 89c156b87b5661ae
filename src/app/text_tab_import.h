// Importing a text tab file into a song, for the editor (Open, the file named
// at start) and for the command line's --import-text: the file is read once
// here, handed to the text tab reader, and an imported song arrives untitled
// and modified, with the reader's notices shown.
#pragma once

#include <string>

#include "files/text_import.h"
#include "os/file_replace.h"
#include "os/user_message.h"

struct EditorDocument;

// Largest text tab file read; the rest of a longer one is left out with a
// notice.
inline constexpr size_t kMaxTextTabFileBytes = 32 * 1024 * 1024;
inline constexpr const char* kTextTabFileCutNotice =
    "The file is longer than 32 MB; the rest was left out.";

// Whether the file at path reads as text tab (LooksLikeTextTab); false when
// it cannot be read.
bool FileLooksLikeTextTab(const std::string& path);

// Whether the system asked the editor to end (a terminate notice waits on the
// notice pipe of the terminal's signal handlers); the notices are left for
// the event loop. False while there is no pipe (batch runs).
bool TerminateRequestPending();

// The message of an import whose file could not be read: "Error opening
// file: " or "Error reading file: " + path, CR, the reason.
platform::UserMessage ImportReadFailure(const platform::FileRead& read, const std::string& path);

// Reads path and imports it. A file that cannot be read is refused with the
// editor's "Error opening file: " / "Error reading file: " + path, CR, the
// reason. A terminate request while it reads stops the import (cancelled, no
// message), so the event loop soon writes the recovery copy and ends.
files::TextImportResult ImportTextTabFile(const std::string& path);

// Puts the song imported from path in place of document's: untitled
// (FileName empty, Save proposes path's name with .KDX), marked modified
// with an undo history whose starting point is not saved. The caller shows
// the import's message (its notices), then what applying it returns.
ApplyResult InstallImportedSong(EditorDocument& document, const std::string& path,
                                const files::TextImportResult& imported);
