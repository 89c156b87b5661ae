// The song as a Standard MIDI File of format 1: a tempo track, then one track
// per document track on its own channel, 48 ticks to a column, with repeat
// signs followed and notes ended as the strings are struck, stopped or muted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/model/tab_cell.h"
#include "files/output_sink.h"

struct TabDocument;

namespace files {

constexpr int kMidiTicksPerQuarter = 192;
constexpr uint32_t kMidiTicksPerColumn = 48;
// How long the last notes of a track sound after its last event.
constexpr uint32_t kMidiTailTicks = 768;
// Used for the tempo track when the song's tempo is 0 (a damaged file).
constexpr int kMidiFallbackTempo = 120;

// Writes value in the variable-length form (7 bits a byte, most significant
// first, bit 7 on all but the last byte) into out; returns the byte count (1..5).
int EncodeVariableLength(uint32_t value, uint8_t* out);

// 60,000,000 / tempo rounded down, capped at 0xFFFFFF (the largest value the
// three tempo bytes hold, reached only below tempo 4). tempo must be above 0.
uint32_t MicrosecondsPerQuarter(int tempo);

// Writes the whole file into sink, patching each chunk length once the chunk
// is complete. Returns false as soon as a write fails; Finish is left to the caller.
//
// Inputs that editing never produces are made harmless: a repeat sign with
// count 0 is passed over (no jump back), a tempo-change effect with value 0
// writes no event, a song tempo of 0 is written as kMidiFallbackTempo, notes
// outside 0..127 are clamped into that range, and instrument, volume and
// velocity bytes above 127 are limited to valid data bytes.
bool WriteMidi(const TabDocument& doc, SeekableOutputSink& sink);

// The whole file in memory.
std::vector<uint8_t> RenderMidi(const TabDocument& doc);

// Creates the .MID file at path (replacing any file of that name), writes it
// and closes it. Fails with "Error creating file: " + path when the file cannot
// be created or written.
ExportResult ExportMidiFile(const TabDocument& doc, const std::string& path);

}  // namespace files
