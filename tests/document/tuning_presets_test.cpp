/*
 * Checks the tuning helpers along the path an edit takes. A strings choice fills the current
 * track's offsets, which become note numbers with string 6 first. The string count and banjo flag
 * pick a preset group, and matching gives the index of the preset that fits or -1. A chosen preset
 * is copied into the same note array and turned back into offsets. The note array and the offset
 * array run in opposite directions, so every conversion has to mirror the index.
 */
#include "document/tuning_presets.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "document/model/string_presets.h"

namespace kordex_test {
namespace {

using Notes = std::array<uint8_t, 6>;   // strings 6, 5, 4, 3, 2, 1
using Offsets = std::array<int8_t, 7>;  // index = string 1..6

// A document whose current track 1 is a default guitar track.
TabDocument GuitarDocument() {
  TabDocument doc;
  // Set before the strings choice, which takes no track argument and works on the current one.
  doc.CurTrack = 1;
  ApplyStringsChoice(doc, 3);
  return doc;
}

TEST(TuningPresets, GuitarOpensWithStandardMarked) {
  TabDocument doc = GuitarDocument();
  Notes notes = TuningNotesFromOffsets(doc.Tuning[1]);
  // Entry 0 is string 6 and entry 5 is string 1. The extra parentheses keep the macro from
  // splitting its argument at the commas inside the braces.
  EXPECT_EQ(notes, (Notes{40, 45, 50, 55, 59, 64}));
  PresetGroup group = PresetGroupFor(doc.Strings[1], doc.Banjo[1]);
  EXPECT_EQ(group, PresetGroup::SixStrings);
  EXPECT_EQ(MatchPreset(group, notes.data(), doc.Strings[1]), 0);
}

TEST(TuningPresets, BassLayoutsOpenWithStandardMarked) {
  struct Case {
    int choice;
    PresetGroup group;
    Notes notes;  // strings the layout does not use keep the guitar's notes
  };
  const Case cases[] = {
      {0, PresetGroup::FourStrings, {28, 33, 38, 43, 59, 64}},
      {1, PresetGroup::FiveBass, {23, 28, 33, 38, 43, 64}},
  };
  for (const Case& c : cases) {
    // A fresh guitar for each case, because the expected unused entries (59 and 64 for four
    // strings) are what the guitar tuning left behind.
    TabDocument doc = GuitarDocument();
    ApplyStringsChoice(doc, c.choice);
    Notes notes = TuningNotesFromOffsets(doc.Tuning[1]);
    EXPECT_EQ(notes, c.notes) << c.choice;
    PresetGroup group = PresetGroupFor(doc.Strings[1], doc.Banjo[1]);
    EXPECT_EQ(group, c.group) << c.choice;
    EXPECT_EQ(MatchPreset(group, notes.data(), doc.Strings[1]), 0) << c.choice;
  }
}

TEST(TuningPresets, BanjoOpensWithGTuningMarked) {
  TabDocument doc = GuitarDocument();
  ApplyStringsChoice(doc, 2);
  Notes notes = TuningNotesFromOffsets(doc.Tuning[1]);
  // The first entry is the highest note here, so a tuning need not rise from entry to entry. The
  // last 64 is the guitar's leftover and stays outside the five compared strings.
  EXPECT_EQ(notes, (Notes{67, 50, 55, 59, 62, 64}));
  PresetGroup group = PresetGroupFor(doc.Strings[1], doc.Banjo[1]);
  EXPECT_EQ(group, PresetGroup::FiveBanjo);
  EXPECT_EQ(MatchPreset(group, notes.data(), doc.Strings[1]), 0);
  EXPECT_EQ(NoteNameText(notes[0]), "G ");
  EXPECT_EQ(OctaveMarkText(notes[0]), "+2");
}

// The banjo flag changes the group only for five strings.
TEST(TuningPresets, GroupByStringsAndBanjo) {
  EXPECT_EQ(PresetGroupFor(6, false), PresetGroup::SixStrings);
  EXPECT_EQ(PresetGroupFor(6, true), PresetGroup::SixStrings);
  EXPECT_EQ(PresetGroupFor(4, false), PresetGroup::FourStrings);
  EXPECT_EQ(PresetGroupFor(4, true), PresetGroup::FourStrings);
  EXPECT_EQ(PresetGroupFor(5, false), PresetGroup::FiveBass);
  EXPECT_EQ(PresetGroupFor(5, true), PresetGroup::FiveBanjo);
}

TEST(TuningPresets, ButtonTextsPerGroup) {
  // The order matters: a text's position is the index that matching returns and copying takes, so
  // "Open ~G~" at 6 belongs to the open G case that expects 6.
  const std::vector<std::string_view> guitar = {"~S~tandard", "D~r~opped D", "Open ~A~", "Open ~C~",
                                                "Open ~D~",   "Open ~E~",    "Open ~G~"};
  EXPECT_EQ(PresetButtonTexts(PresetGroup::SixStrings), guitar);
  EXPECT_EQ(PresetButtonTexts(PresetGroup::FourStrings), guitar);
  EXPECT_EQ(PresetButtonTexts(PresetGroup::FiveBass), std::vector<std::string_view>{"~S~tandard"});
  EXPECT_EQ(PresetButtonTexts(PresetGroup::FiveBanjo),
            (std::vector<std::string_view>{"~G~ Tuning", "~C~ Tuning", "~D~ Tuning"}));
}

TEST(TuningPresets, MatchComparesOnlyTheUsedStrings) {
  struct Case {
    const char* name;
    PresetGroup group;
    Notes notes;
    int tune_strings;
    int expected;
  };
  // Entries past tune_strings hold arbitrary values such as 1, 2 or 255 to show that they have no
  // influence. A single differing note among the used ones gives -1.
  const Case cases[] = {
      {"standard guitar", PresetGroup::SixStrings, {40, 45, 50, 55, 59, 64}, 6, 0},
      {"string 6 down two", PresetGroup::SixStrings, {38, 45, 50, 55, 59, 64}, 6, 1},
      {"string 6 down one", PresetGroup::SixStrings, {39, 45, 50, 55, 59, 64}, 6, -1},
      {"string 1 off", PresetGroup::SixStrings, {40, 45, 50, 55, 59, 65}, 6, -1},
      {"open G", PresetGroup::SixStrings, {38, 43, 50, 55, 59, 62}, 6, 6},
      {"bass, unused strings differ", PresetGroup::FourStrings, {28, 33, 38, 43, 59, 64}, 4, 0},
      {"bass open E", PresetGroup::FourStrings, {28, 35, 40, 44, 1, 2}, 4, 5},
      {"bass string 3 off", PresetGroup::FourStrings, {28, 33, 38, 44, 255, 255}, 4, -1},
      {"five bass", PresetGroup::FiveBass, {23, 28, 33, 38, 43, 64}, 5, 0},
      {"five bass retuned", PresetGroup::FiveBass, {24, 28, 33, 38, 43, 64}, 5, -1},
      {"banjo G", PresetGroup::FiveBanjo, {67, 50, 55, 59, 62, 64}, 5, 0},
      {"banjo C", PresetGroup::FiveBanjo, {67, 48, 55, 59, 62, 0}, 5, 1},
      {"banjo D", PresetGroup::FiveBanjo, {66, 50, 54, 57, 62, 0}, 5, 2},
      {"banjo other", PresetGroup::FiveBanjo, {67, 50, 55, 59, 61, 0}, 5, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchPreset(c.group, c.notes.data(), c.tune_strings), c.expected) << c.name;
  }
}

TEST(TuningPresets, OpenGThenOkGivesItsOffsets) {
  TabDocument doc = GuitarDocument();
  Notes notes = TuningNotesFromOffsets(doc.Tuning[1]);
  // Index 6 is open G: 38, 43, 50, 55, 59, 62. Entry 5 then gives 62 - 64 = -2, stored at offset
  // index 1.
  CopyPresetNotes(PresetGroup::SixStrings, 6, notes.data());
  OffsetsFromTuningNotes(notes.data(), doc.Tuning[1]);
  // Strings 6..1: -2, -2, 0, 0, 0, -2.
  EXPECT_EQ(doc.Tuning[1], (Offsets{0, -2, 0, 0, 0, -2, -2}));
}

TEST(TuningPresets, PresetFillerReachesUnusedStrings) {
  Notes notes = {28, 33, 38, 43, 59, 64};
  // Preset 1 lowers the first note to 26 and writes the filler 255 over the two unused entries.
  CopyPresetNotes(PresetGroup::FourStrings, 1, notes.data());
  EXPECT_EQ(notes, (Notes{26, 33, 38, 43, 255, 255}));
  Offsets tuning{};
  OffsetsFromTuningNotes(notes.data(), tuning);
  // 26 - 40 = -14. The filler differences do not fit an int8_t and wrap: 255 - 59 = 196 becomes
  // -60.
  EXPECT_EQ(tuning[6], -14);
  EXPECT_EQ(tuning[2], static_cast<int8_t>(255 - 59));
  EXPECT_EQ(tuning[1], static_cast<int8_t>(255 - 64));

  // Index -1, the result for no match, must leave the notes as they are.
  Notes unchanged = notes;
  CopyPresetNotes(PresetGroup::FourStrings, -1, notes.data());
  EXPECT_EQ(notes, unchanged);
}

TEST(TuningPresets, NotesAndOffsetsRoundTrip) {
  // Index 0 belongs to no string and stays 0. Index 6 gives 40 - 40 = 0, the lowest note, and
  // index 5 gives 45 + 27 = 72.
  const Offsets tuning = {0, 3, -5, 12, -12, 27, -40};
  Notes notes = TuningNotesFromOffsets(tuning);
  EXPECT_EQ(notes, (Notes{0, 72, 38, 67, 54, 67}));
  Offsets back{};
  OffsetsFromTuningNotes(notes.data(), back);
  EXPECT_EQ(back, tuning);
}

TEST(NoteSelectorText, NameAndOctaveMark) {
  struct Case {
    uint8_t note;
    const char* name;
    const char* mark;
  };
  const Case cases[] = {
      {0, "C ", "-3"},   {28, "E ", "-1"},  {40, "E ", "  "},  {47, "B ", "  "},
      {48, "C ", "+1"},  {61, "Db", "+2"},  {64, "E ", "+2"},  {67, "G ", "+2"},
      {127, "G ", "+7"}, {143, "B ", "+8"}, {144, "C ", "??"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteNameText(c.note), c.name) << int{c.note};
    EXPECT_EQ(OctaveMarkText(c.note), c.mark) << int{c.note};
  }
  // A blank mark still takes two characters, so the text keeps its width of 9. The space after
  // \x19 also ends the hex escape, which would otherwise swallow the E.
  EXPECT_EQ(NoteSelectorText(40), "\x19 E     \x18");
  EXPECT_EQ(NoteSelectorText(64), "\x19 E  +2 \x18");
  EXPECT_EQ(NoteSelectorText(64).size(), 9u);
}

}  // namespace
}  // namespace kordex_test
