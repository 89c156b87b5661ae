// Importing a Standard MIDI File (format 0 or 1) into a song, the same value
// the text tab import gives, so callers install both alike. Each channel that
// strikes notes in a track chunk (channel 10, the drums, left out) is a
// candidate track, named by its chunk's track name; up to four of them become
// the song's tracks. A note-on goes to the nearest column (a sixteenth: the
// file's ticks per quarter / 4); the first tempo is the song's and later ones
// tempo-change effects (held to 30..250); the time signatures set the bar
// lines (4/4 where there is none); the programs set the instruments (later
// ones instrument-change effects); strings and frets come from the fingering
// rule, on a bass layout for programs 32..39 (five strings when a note lies
// below the four-string bass), a five-string banjo for 105 and a six-string
// guitar for the rest. A note's length is not kept: it rings until its string
// is struck again, as tablature notes do.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_import.h"

namespace files {

// One channel of one track chunk that strikes notes.
struct MidiTrackCandidate {
  std::string name;     // the chunk's track name, maybe empty
  int chunk = 0;        // 0-based, in file order
  int channel = 0;      // 0..15
  int notes = 0;        // note-ons
  uint8_t program = 0;  // the first program of the channel (0 without one)
};

struct MidiTrackListing {
  bool read = false;
  platform::UserMessage message;               // the refusal when not read
  std::vector<MidiTrackCandidate> candidates;  // chunk order, then channel order
};

// The most tracks a song holds, and so the most candidates imported.
inline constexpr size_t kMidiImportedTracks = 4;

// The candidates of a file, for a choice of tracks before importing.
MidiTrackListing ListMidiTracks(std::span<const uint8_t> bytes, std::string_view file_name);

// Imports bytes. chosen names candidates (indices into ListMidiTracks's
// list) to import, in the order of the song's tracks; indices out of range
// and repeats are passed over and only the first four are taken. Empty (or
// nothing valid) takes the first four candidates, with a notice when there
// were more. A file that is not MIDI or is cut short is refused with "File is
// damaged and cannot be opened: " + file_name; one without a candidate
// imports as one empty guitar track with a notice. What was moved to a
// column, merged or dropped is counted in the notices.
TextImportResult ImportMidi(std::span<const uint8_t> bytes, std::string_view file_name,
                            std::span<const int> chosen = {});

// The notices, by what they count.
std::string MidiNotesMovedNotice(size_t notes);
std::string MidiNotesMergedNotice(size_t notes);
std::string MidiNotesUnplayableNotice(size_t notes);
std::string MidiNotesBeyondEndNotice(size_t notes);
std::string MidiDrumNotesNotice(size_t notes);
std::string MidiTracksLeftOutNotice(size_t candidates);
std::string MidiTrackEffectsDroppedNotice(size_t effects);
inline constexpr const char* kMidiNoNotesNotice =
    "The file holds no notes outside the drum channel; the song is empty.";

}  // namespace files
