// Reading a Standard MIDI File (format 0, 1 or 2) into the few things an
// import of tablature needs: each track chunk's name, note-ons and program
// changes, and the file's tempos and time signatures, all on absolute ticks.
// Note-offs (and note-ons of velocity 0) end notes, which tablature does not
// keep, so they are read past. Any bytes are safe: running status is read,
// meta and system-exclusive events of any length are skipped, a length that
// runs past the end of the file refuses it as damaged, and ticks are counted
// in 64 bits, so no delta time overflows them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace files {

struct MidiNoteOn {
  uint64_t tick = 0;
  uint8_t channel = 0;   // 0..15; General MIDI drums are 9
  uint8_t key = 0;       // 0..127
  uint8_t velocity = 0;  // 1..127
};

struct MidiProgramChange {
  uint64_t tick = 0;
  uint8_t channel = 0;
  uint8_t program = 0;  // 0..127
};

struct MidiTempo {
  uint64_t tick = 0;
  uint32_t microseconds_per_quarter = 0;  // 0 in a damaged file
};

struct MidiTimeSignature {
  uint64_t tick = 0;
  uint8_t numerator = 4;
  uint8_t denominator_power = 2;  // the beat is a 1 / 2^power note
};

struct MidiTrackChunk {
  std::string name;  // the first track name event's text, empty without one
  std::vector<MidiNoteOn> notes;
  std::vector<MidiProgramChange> programs;
};

struct MidiFileContents {
  int format = 1;
  uint32_t ticks_per_quarter = 96;  // never 0
  std::vector<MidiTrackChunk> chunks;
  // Of all chunks, in the order of their ticks (a chunk's own order kept).
  std::vector<MidiTempo> tempos;
  std::vector<MidiTimeSignature> time_signatures;
};

enum class MidiReadStatus { Read, NotMidi, Damaged };

struct MidiRead {
  MidiReadStatus status = MidiReadStatus::NotMidi;
  MidiFileContents contents;  // filled when Read
};

// Whether bytes start as a MIDI file: "MThd", or a RIFF "RMID" file that
// wraps one.
bool LooksLikeMidi(std::span<const uint8_t> bytes);

// Reads the whole file. NotMidi when it does not start as one; Damaged when
// the header is short or impossible (no tracks, 0 ticks to the quarter), a
// chunk or an event runs past the end of the file, an event runs past the
// end of its chunk, a data byte comes with no status to run on, or a status
// byte no file may hold appears. Chunks other than "MTrk" are skipped, and
// chunks beyond the count the header gives are not read. Time given in
// SMPTE frames is read at 120 quarters a minute.
MidiRead ReadMidiFile(std::span<const uint8_t> bytes);

}  // namespace files
