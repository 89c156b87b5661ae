// Importing a Guitar Pro 3-5 file for the editor (File > Open, the file
// named at start) and for the command line's --import: the file is read
// once, handed to the Guitar Pro reader and mapped onto the grid; the song
// is installed like an imported text tab (InstallImportedSong).
#pragma once

#include <string>
#include <vector>

#include "files/gp_import.h"

// Largest Guitar Pro file read; real songs are far smaller, so a longer file
// is refused as damaged.
inline constexpr size_t kMaxGuitarProFileBytes = 16 * 1024 * 1024;

// Whether the file at path starts with a Guitar Pro 3-5 version text.
bool FileLooksLikeGuitarPro(const std::string& path);

// Reads and imports path, taking the file's tracks numbered in tracks (empty:
// the first four that can be taken). A file that cannot be read is refused
// with "Error opening file: " / "Error reading file: " + path, CR, the reason.
files::GuitarProImportResult ImportGuitarProFile(const std::string& path,
                                                 const std::vector<int>& tracks = {});

// Parses "1,3,5" (the --tracks list): the numbers, or empty when the text is
// not a list of one to four track numbers.
std::vector<int> ParseTrackList(const std::string& text);
