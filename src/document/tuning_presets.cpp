// Tuning presets and the note-byte conversions of the Tuning dialog.
#include "document/tuning_presets.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t X = kNoPresetNote;

// Entries in button order; notes for strings 6, 5, 4, 3, 2, 1.
constexpr std::array<TuningPreset, kPresetCount> kSixStringPresets = {{
    {"~S~tandard", {40, 45, 50, 55, 59, 64}},
    {"D~r~opped D", {38, 45, 50, 55, 59, 64}},
    {"Open ~A~", {40, 45, 52, 57, 61, 64}},
    {"Open ~C~", {36, 43, 48, 55, 60, 64}},
    {"Open ~D~", {38, 45, 50, 54, 57, 62}},
    {"Open ~E~", {40, 47, 52, 56, 59, 64}},
    {"Open ~G~", {38, 43, 50, 55, 59, 62}},
}};

// Each row is the first four notes of the same six-string row less 12, for example 40 becomes 28.
// The last two bytes are filler and stay out of a four-string comparison.
constexpr std::array<TuningPreset, kPresetCount> kFourStringPresets = {{
    {"~S~tandard", {28, 33, 38, 43, X, X}},
    {"D~r~opped D", {26, 33, 38, 43, X, X}},
    {"Open ~A~", {28, 33, 40, 45, X, X}},
    {"Open ~C~", {24, 31, 36, 43, X, X}},
    {"Open ~D~", {26, 33, 38, 42, X, X}},
    {"Open ~E~", {28, 35, 40, 44, X, X}},
    {"Open ~G~", {26, 31, 38, 43, X, X}},
}};

// The unnamed entries follow the named one. That order matters in each table, because a button's
// position is used directly as a preset index.
constexpr std::array<TuningPreset, kPresetCount> kFiveBassPresets = {{
    {"~S~tandard", {23, 28, 33, 38, 43, 0}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
}};

// Notes stand in string order, not in order of pitch: string 6 holds the first byte, and here it
// is higher than the four after it.
constexpr std::array<TuningPreset, kPresetCount> kFiveBanjoPresets = {{
    {"~G~ Tuning", {67, 50, 55, 59, 62, X}},
    {"~C~ Tuning", {67, 48, 55, 59, 62, X}},
    {"~D~ Tuning", {66, 50, 54, 57, 62, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
    {nullptr, {X, X, X, X, X, X}},
}};

// Indexed by note div 12, so the blank mark covers notes 36 to 47. Note 40 gives index 3 and shows
// blanks, note 64 gives index 5 and shows +2.
constexpr const char* kOctaveMarks[12] = {"-3", "-2", "-1", "  ", "+1", "+2",
                                          "+3", "+4", "+5", "+6", "+7", "+8"};

// The string a note byte belongs to: byte 0 is string 6, byte 5 string 1.
constexpr int StringOfNoteByte(int byte_index) {
  return 6 - byte_index;
}

}  // namespace

PresetGroup PresetGroupFor(uint8_t strings, bool banjo) {
  switch (strings) {
    case 4:
      return PresetGroup::FourStrings;
    case 5:
      return banjo ? PresetGroup::FiveBanjo : PresetGroup::FiveBass;
    default:
      return PresetGroup::SixStrings;
  }
}

const std::array<TuningPreset, kPresetCount>& PresetsOf(PresetGroup group) {
  switch (group) {
    case PresetGroup::FourStrings:
      return kFourStringPresets;
    case PresetGroup::FiveBass:
      return kFiveBassPresets;
    case PresetGroup::FiveBanjo:
      return kFiveBanjoPresets;
    case PresetGroup::SixStrings:
      // The six-string case leaves the switch, so the return below also serves as the fallback for
      // a value outside the enumeration.
      break;
  }
  return kSixStringPresets;
}

std::vector<std::string_view> PresetButtonTexts(PresetGroup group) {
  std::vector<std::string_view> texts;
  for (const TuningPreset& preset : PresetsOf(group)) {
    // Skipping an entry between two named ones would shift the later buttons away from their table
    // index. The tables avoid this by keeping unnamed entries at the end.
    if (preset.ButtonText != nullptr) texts.emplace_back(preset.ButtonText);
  }
  return texts;
}

int MatchPreset(PresetGroup group, const uint8_t notes[6], int tune_strings) {
  // Both arrays hold six notes, so the clamp keeps the comparison inside them. A count of 0
  // compares nothing and therefore matches preset 0.
  const int compared = std::clamp(tune_strings, 0, 6);
  const auto& presets = PresetsOf(group);
  for (int i = 0; i < kPresetCount; ++i) {
    // The first match wins. Four strings at 26, 33, 38, 43 differ from entry 0 in the first note
    // and return 1.
    if (std::equal(notes, notes + compared, presets[i].Notes.begin())) return i;
  }
  return -1;
}

void CopyPresetNotes(PresetGroup group, int preset, uint8_t notes[6]) {
  // The -1 that MatchPreset returns for no match ends here, before it can index the table.
  if (preset < 0 || preset >= kPresetCount) return;
  const auto& source = PresetsOf(group)[preset].Notes;
  std::copy(source.begin(), source.end(), notes);
}

std::array<uint8_t, 6> TuningNotesFromOffsets(const std::array<int8_t, 7>& tuning) {
  std::array<uint8_t, 6> notes{};
  for (int i = 0; i < 6; ++i) {
    const int s = StringOfNoteByte(i);
    // The sum is cut to a byte, so it wraps modulo 256. Element 0 of tuning is not read, since
    // strings count from 1.
    notes[i] = static_cast<uint8_t>(StandardTuning[s] + tuning[s]);
  }
  return notes;
}

void OffsetsFromTuningNotes(const uint8_t notes[6], std::array<int8_t, 7>& tuning) {
  for (int i = 0; i < 6; ++i) {
    const int s = StringOfNoteByte(i);
    // Going through the unsigned byte keeps the low eight bits: a difference of -2 becomes 254 and
    // then -2 again. This undoes TuningNotesFromOffsets modulo 256, so even a filler note of 255
    // survives the round trip.
    tuning[s] = static_cast<int8_t>(static_cast<uint8_t>(notes[i] - StandardTuning[s]));
  }
}

std::string_view NoteNameText(uint8_t note) {
  return NoteNames[note % 12];
}

std::string_view OctaveMarkText(uint8_t note) {
  const int octave = note / 12;
  // A byte divided by 12 can reach 21, while the table ends at index 11, so the test guards the
  // lookup.
  return octave < 12 ? kOctaveMarks[octave] : "??";
}

std::string NoteSelectorText(uint8_t note) {
  // The blank also ends the hexadecimal escape, which would otherwise take in a following hex
  // digit.
  std::string text = "\x19 ";
  text += NoteNameText(note);
  text += ' ';
  text += OctaveMarkText(note);
  text += " \x18";
  return text;
}
