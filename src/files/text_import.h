// Importing plain-text tablature (Kordex's own .TAB exports and the tabs found
// on web pages and in old files) into a song, the same value the .KDX reader
// produces, so that callers install an imported song like an opened one
// (ApplyLoadedSong). Pure functions on bytes; reading the file, the question
// before importing and the messages on screen are the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/kdx_file.h"
#include "files/kdx_song.h"
#include "os/user_message.h"

namespace files {

struct TextImportResult {
  bool imported = false;
  // The refusal (information), or the notices joined by carriage returns in
  // one warning; empty when imported without notices.
  platform::UserMessage message;
  std::vector<std::string> notices;  // what was cut to fit the song
  LoadedSong song;                   // filled when imported
  bool cancelled = false;            // stopped on request: not imported, no message
};

inline constexpr const char* kImportColumnsCutNotice =
    "The tab is longer than 4,000 columns; the rest was left out.";
inline constexpr const char* kImportTracksCutNotice =
    "The tab has more than four tracks; only the first four were imported.";
inline constexpr const char* kImportRepeatsCutNotice =
    "A part played more than 16 times was cut to 16.";
inline constexpr const char* kImportLinesCutNotice =
    "Lines longer than 65,536 characters were cut.";

// The notice for string lines left out of staffs of more than six lines.
std::string ImportStringsCutNotice(size_t dropped_lines);
// The notice for text lines next to staffs beyond the two a track holds.
std::string ImportTextLinesCutNotice(size_t dropped_lines);
// The notice for headings ("Chorus:", "[Verse 2]") above staffs, which are
// not taken as text lines.
std::string ImportHeadingsCutNotice(size_t dropped_headings);

// Asked now and then while a tab is read; true stops the import (the editor
// asks whether the system wants it to end).
using ImportCancelCheck = std::function<bool()>;

// Reads text tab into a song. file_name (a path or a name) gives the name
// that Kordex's export writes as the first line of a song without title, so
// that it is not taken as the title, and the name in the refusal. A text
// without a staff of 4 to 6 string lines is refused: imported false and
// message "NAME is not a text tab: no staff of 4 to 6 string lines.". Any
// bytes are safe to pass; what does not fit a song is cut with a notice. The
// work is linear in the bytes; cancelled, when given, is asked at least every
// few megabytes of input and a true answer ends the import with cancelled
// set.
TextImportResult ImportTextTab(std::span<const uint8_t> bytes, std::string_view file_name,
                               const ImportCancelCheck& cancelled = {});

// Whether bytes read as text tab: some staff of 4 to 6 string lines. Callers
// ask it about a file that does not start with "KDX". Reads the lines until
// the first staff, decoding nothing beyond them.
bool LooksLikeTextTab(std::span<const uint8_t> bytes);

}  // namespace files
