// Importing a Standard MIDI File into the editor (the file named at start,
// Open): the file is known by its "MThd" magic, read once here and handed to
// the MIDI import; the song is installed as an imported text tab is
// (InstallImportedSong: untitled, modified, the notices shown).
#pragma once

#include <string>

#include "files/text_import.h"

// Largest MIDI file read; a longer one is cut and so refused as damaged.
inline constexpr size_t kMaxMidiFileBytes = 16 * 1024 * 1024;

// Whether the file at path starts as a MIDI file; false when it cannot be read.
bool FileLooksLikeMidi(const std::string& path);

// Reads path and imports it with the first four candidate tracks. A file
// that cannot be read is refused with the editor's "Error opening file: " /
// "Error reading file: " + path, CR, the reason.
files::TextImportResult ImportMidiFile(const std::string& path);
