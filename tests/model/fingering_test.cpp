// The fingering rule on tables of passages: open chords and barre chords come
// out as guitarists grip them, a scale run stays in the first position, a
// melody that climbs the neck moves the hand a little at a time, and notes
// out of range, or more notes than strings, are dropped and counted.
#include "document/model/fingering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kordex_test {
namespace {

const StringSet kGuitar{};  // standard tuning E2 A2 D3 G3 B3 E4, no capo

// A column's grip as a guitarist writes it, from the lowest string (6) to
// the highest: a fret or "x" for a string left out.
std::string Shape(const std::vector<NotePlacement>& placements, const StringSet& strings) {
  std::string shape;
  for (int s = 6; s >= strings.First(); --s) {
    const auto on = std::find_if(placements.begin(), placements.end(),
                                 [&](const NotePlacement& p) { return p.string == s; });
    shape += on == placements.end() ? "x" : std::to_string(on->fret);
    if (s > strings.First()) shape += " ";
  }
  return shape;
}

// Every placed note sounds its pitch; every column keeps distinct strings and
// its fretted notes within the grip.
void ExpectSoundAndPlayable(const std::vector<std::vector<uint8_t>>& columns, const Fingering& f,
                            const StringSet& strings) {
  ASSERT_EQ(f.columns.size(), columns.size());
  for (size_t c = 0; c < columns.size(); ++c) {
    ASSERT_EQ(f.columns[c].size(), columns[c].size());
    unsigned used = 0;
    int low = 99;
    int high = -1;
    for (size_t i = 0; i < columns[c].size(); ++i) {
      const NotePlacement& p = f.columns[c][i];
      if (p.Dropped()) continue;
      EXPECT_TRUE(strings.Has(p.string));
      EXPECT_EQ(strings.OpenNote(p.string) + p.fret, columns[c][i]) << "column " << c;
      EXPECT_EQ(used & (1u << p.string), 0u) << "string twice in column " << c;
      used |= 1u << p.string;
      if (p.fret > 0) {
        low = std::min(low, p.fret);
        high = std::max(high, p.fret);
      }
    }
    if (high >= 0) {
      EXPECT_LE(high - low, kFingeringSpan) << "column " << c;
    }
  }
}

TEST(Fingering, ChordsComeOutAsTheyAreGripped) {
  struct Case {
    const char* name;
    std::vector<uint8_t> pitches;
    const char* shape;  // strings 6 to 1
  };
  const Case cases[] = {
      {"open C", {48, 52, 55, 60, 64}, "x 3 2 0 1 0"},
      {"open G", {43, 47, 50, 55, 59, 67}, "3 2 0 0 0 3"},
      {"open E minor", {40, 47, 52, 55, 59, 64}, "0 2 2 0 0 0"},
      {"open D", {50, 57, 62, 66}, "x x 0 2 3 2"},
      {"open A minor", {45, 52, 57, 60, 64}, "x 0 2 2 1 0"},
      {"F barre", {41, 48, 53, 57, 60, 65}, "1 3 3 2 1 1"},
      {"B minor barre", {47, 54, 59, 62, 66}, "x 2 4 4 3 2"},
      {"A barre at the fifth fret", {45, 52, 57, 61, 64, 69}, "5 7 7 6 5 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::vector<uint8_t>> columns = {c.pitches};
    const Fingering f = FingerColumns(columns, kGuitar);
    ExpectSoundAndPlayable(columns, f, kGuitar);
    EXPECT_EQ(f.dropped, 0);
    EXPECT_EQ(Shape(f.columns[0], kGuitar), c.shape);
  }
}

TEST(Fingering, AScaleRunStaysInTheFirstPositionWithItsOpenStrings) {
  // C major from C3 to C4, one note a column, with an empty column between.
  const std::vector<std::vector<uint8_t>> columns = {{48}, {50}, {52}, {},  {53},
                                                     {55}, {57}, {59}, {60}};
  const Fingering f = FingerColumns(columns, kGuitar);
  ExpectSoundAndPlayable(columns, f, kGuitar);
  std::vector<std::string> run;
  for (const auto& column : f.columns) {
    run.push_back(column.empty()
                      ? "-"
                      : std::to_string(column[0].string) + ":" + std::to_string(column[0].fret));
  }
  EXPECT_EQ(
      run, (std::vector<std::string>{"5:3", "4:0", "4:2", "-", "4:3", "3:0", "3:2", "2:0", "2:1"}));
}

TEST(Fingering, AMelodyThatClimbsTheNeckMovesTheHandALittleAtATime) {
  // Up two octaves from E4 to E6 (fret 24 of the first string) in steps of
  // a tone or a semitone, the top note struck twice.
  std::vector<std::vector<uint8_t>> columns;
  for (int note = 64; note <= 88; note += note % 12 == 4 || note % 12 == 11 ? 1 : 2) {
    columns.push_back({static_cast<uint8_t>(note)});
  }
  columns.push_back({static_cast<uint8_t>(88)});
  const Fingering f = FingerColumns(columns, kGuitar);
  ExpectSoundAndPlayable(columns, f, kGuitar);
  EXPECT_EQ(f.dropped, 0);
  EXPECT_EQ(f.columns.back()[0], (NotePlacement{1, 24}));
  int previous = -1;
  int largest_move = 0;
  for (const auto& column : f.columns) {
    if (column[0].fret == 0) continue;
    if (previous >= 0) largest_move = std::max(largest_move, std::abs(column[0].fret - previous));
    previous = column[0].fret;
  }
  EXPECT_LE(largest_move, 5);
}

TEST(Fingering, NotesNoStringCanTakeAreDroppedAndCounted) {
  struct Case {
    const char* name;
    std::vector<uint8_t> pitches;
    int dropped;
    const char* shape;
  };
  const Case cases[] = {
      {"below the lowest string", {39, 40}, 1, "0 x x x x x"},
      {"above fret 24 of the highest", {89, 88}, 1, "x x x x x 24"},
      {"seven notes on six strings", {40, 45, 50, 55, 59, 64, 52}, 1, "0 0 0 0 0 0"},
      {"two notes for one string only: the open one stays", {40, 41}, 1, "0 x x x x x"},
      {"the same note twice", {64, 64}, 0, "x x x x 5 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::vector<uint8_t>> columns = {c.pitches};
    const Fingering f = FingerColumns(columns, kGuitar);
    ExpectSoundAndPlayable(columns, f, kGuitar);
    EXPECT_EQ(f.dropped, c.dropped);
    EXPECT_EQ(Shape(f.columns[0], kGuitar), c.shape);
  }
}

TEST(Fingering, FollowsTheTuningTheCapoAndTheBanjosDrone) {
  // A four-string bass (E1 A1 D2 G2), a capo on the third fret, an open-G
  // banjo whose drone (the bottom line, G4) takes nothing but its open note.
  const StringSet bass{{0, 0, 0, -12, -12, -12, -12}, 4, false, 0};
  const StringSet capo{{}, 6, false, 3};
  const StringSet banjo{{0, 0, 3, 4, 5, 5, 27}, 5, true, 0};
  struct Case {
    const char* name;
    const StringSet& strings;
    std::vector<uint8_t> pitches;
    const char* shape;
  };
  const Case cases[] = {
      {"bass root and fifth", bass, {28, 35}, "0 2 x x"},
      {"open C shape over the capo", capo, {51, 55, 58, 63, 67}, "x 3 2 0 1 0"},
      {"banjo G chord with the drone", banjo, {50, 55, 59, 62, 67}, "0 0 0 0 0"},
      {"banjo high A not on the drone", banjo, {69}, "x x x x 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::vector<uint8_t>> columns = {c.pitches};
    const Fingering f = FingerColumns(columns, c.strings);
    ExpectSoundAndPlayable(columns, f, c.strings);
    EXPECT_EQ(f.dropped, 0);
    EXPECT_EQ(Shape(f.columns[0], c.strings), c.shape);
  }
}

}  // namespace
}  // namespace kordex_test
