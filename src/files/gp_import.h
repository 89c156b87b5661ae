// Importing a Guitar Pro 3, 4 or 5 file into a song, the same value the .KDX
// reader and the text import give, so that callers install it like an
// imported text tab (InstallImportedSong). One column a sixteenth, one fret
// per string per column, up to four tracks of 4 to 6 strings, 4,000
// columns: every approximation is counted in a notice. Pure functions on
// bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/gp_song.h"
#include "files/text_import.h"

namespace files {

// A track of the file as the track choice lists it.
struct GuitarProTrackInfo {
  int number = 0;  // 1-based, as the file counts its tracks
  std::string name;
  int strings = 6;
  int program = 0;
  bool drums = false;
  bool takeable = false;  // not percussion, not 12-string, 4 to 6 strings
};

struct GuitarProImportResult {
  TextImportResult import;  // imported, the message (refusal or notices), the song
  // The capo fret of each imported track [1..track_count], for the track's
  // capo setting.
  std::array<uint8_t, MaxTracks + 1> capo{};
  std::vector<int> taken;  // the file's track numbers, in the song's order
};

struct GuitarProReadResult {
  bool read = false;
  platform::UserMessage message;  // the refusal
  gp::Song song;
};

// Reads the file's bytes; path is named in the refusal "File is damaged and
// cannot be opened: " + path (a file cut short, counts beyond the file) or
// "Unrecognized format. ..." for bytes that are no Guitar Pro 3-5 file.
GuitarProReadResult ReadGuitarProBytes(std::span<const uint8_t> bytes, const std::string& path);

std::vector<GuitarProTrackInfo> GuitarProTracks(const gp::Song& song);

// The first four takeable tracks (fewer when the file has fewer).
std::vector<int> DefaultGuitarProTracks(const gp::Song& song);

// Maps a read song onto Kordex's grid. tracks: the file's track numbers to
// take (at most four, each takeable); empty takes DefaultGuitarProTracks.
// A song without a takeable track, or a list naming a track that cannot be
// taken, is refused with its reason.
GuitarProImportResult MapGuitarProSong(const gp::Song& song, std::string_view file_name,
                                       const std::vector<int>& tracks = {});

// Reading and mapping in one.
GuitarProImportResult ImportGuitarPro(std::span<const uint8_t> bytes, const std::string& path,
                                      const std::vector<int>& tracks = {});

// Whether bytes are a Guitar Pro 3-5 file (its version text).
bool LooksLikeGuitarProFile(std::span<const uint8_t> bytes);

}  // namespace files
