// The data behind the Tuning dialog: the named tunings of each instrument
// layout, and the conversions between a track's tuning offsets and the six
// note bytes the dialog edits (string 6 first). The layouts themselves (the
// Strings dialog's choices) are in document/model/string_presets.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/model/tab_cell.h"

struct TabDocument;

// The tuning preset tables: one per number of strings, five-string tracks
// split by the banjo flag.
enum class PresetGroup { SixStrings, FourStrings, FiveBass, FiveBanjo };

constexpr int kPresetCount = 7;
constexpr uint8_t kNoPresetNote = 255;  // filler of entries and strings a preset does not use

// A named tuning: its button text (null for an entry without a button) and its
// notes for strings 6, 5, 4, 3, 2, 1.
struct TuningPreset {
  const char* ButtonText;
  std::array<uint8_t, 6> Notes;
};

// The group of a track: 6 -> SixStrings, 4 -> FourStrings, 5 -> FiveBanjo or
// FiveBass by the banjo flag; any other count -> SixStrings.
PresetGroup PresetGroupFor(uint8_t strings, bool banjo);

// The seven preset entries of group.
const std::array<TuningPreset, kPresetCount>& PresetsOf(PresetGroup group);

// The button texts of group's presets, in order (7, 7, 1 and 3 of them).
std::vector<std::string_view> PresetButtonTexts(PresetGroup group);

// The first preset 0..6 of group whose first tune_strings notes equal those of
// notes; -1 when none does.
int MatchPreset(PresetGroup group, const uint8_t notes[6], int tune_strings);

// Copies all six notes of preset into notes (strings the track does not use
// included); a preset outside 0..6 leaves notes alone.
void CopyPresetNotes(PresetGroup group, int preset, uint8_t notes[6]);

// The Tuning dialog's notes for a track's offsets: string 6 first, each
// StandardTuning[s] + tuning[s] as an unsigned byte.
std::array<uint8_t, 6> TuningNotesFromOffsets(const std::array<int8_t, 7>& tuning);

// The offsets written when the Tuning dialog closes with OK: for strings 6..1
// in notes, tuning[s] = note - StandardTuning[s] as a signed byte. All six are
// written.
void OffsetsFromTuningNotes(const uint8_t notes[6], std::array<int8_t, 7>& tuning);

// The two-character name of note ("C " .. "B ", by note mod 12).
std::string_view NoteNameText(uint8_t note);

// The two-character octave mark of note by note div 12: "-3", "-2", "-1",
// "  ", "+1" .. "+8"; "??" past the last mark (notes 144 and up).
std::string_view OctaveMarkText(uint8_t note);

// The nine characters a note selector shows: down arrow (0x19), blank, name,
// blank, octave mark, blank, up arrow (0x18).
std::string NoteSelectorText(uint8_t note);
