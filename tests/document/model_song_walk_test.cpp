/*
 * Follows a song column by column and checks the order in which repeat signs make the columns
 * play. Walk keeps one RepeatWalk for the whole run, since the document is const and the passes
 * already made are remembered in the walker. The table test gives each case a new document and a
 * new walker, so no count carries over.
 */
#include "document/model/song_walk.h"
#include "document/model/tab_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The columns a walk plays from column 1 until it passes column last (or
// gives up after limit columns).
std::vector<int> Walk(const TabDocument& doc, ZeroCountRepeat zero, int last, size_t limit = 20) {
  RepeatWalk walk(zero);
  std::vector<int> played;
  int column = 1;
  while (column <= last && played.size() < limit) {
    played.push_back(column);
    // 0 means no jump; it cannot be mistaken for a target because columns count from 1.
    const int jump = walk.JumpAfter(doc, column);
    column = jump != 0 ? jump : column + 1;
  }
  return played;
}

// The count stands in the upper four bits: count 2 puts 32 beside the flag and plays the passage
// three times in all.
uint8_t Repeat(int count) {
  return static_cast<uint8_t>(cfRepeat | count << 4);
}

TEST(SongWalk, RepeatSignsSendTheWalkBackCountTimesWithOneCounter) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, uint8_t>> flags;
    ZeroCountRepeat zero;
    std::vector<int> played;
  };
  const Case cases[] = {
      {"count 2 from column 1",
       {{2, Repeat(2)}},
       ZeroCountRepeat::kPassedOver,
       {1, 2, 1, 2, 1, 2, 3}},
      {"from a repeat start",
       {{2, cfRepeatStart}, {3, Repeat(1)}},
       ZeroCountRepeat::kPassedOver,
       {1, 2, 3, 2, 3, 4}},
      {"after an earlier sign, bar lines ignored",
       {{1, Repeat(1)}, {2, cfBarLine}, {3, Repeat(1)}},
       ZeroCountRepeat::kPassedOver,
       {1, 1, 2, 3, 2, 3, 4}},
      {"count 0 passed over by the export",
       {{2, Repeat(0)}},
       ZeroCountRepeat::kPassedOver,
       {1, 2, 3, 4}},
      {"count 0 jumps back for ever in playback",
       {{2, Repeat(0)}},
       ZeroCountRepeat::kJumpsBack,
       {1, 2, 1, 2, 1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    TabDocument doc;
    for (auto [column, flag] : c.flags) doc.ColumnFlags[column] = flag;
    // The expected length is also the limit, which ends the endless case after eight columns.
    EXPECT_EQ(Walk(doc, c.zero, 4, c.played.size()), c.played) << c.name;
  }
}

}  // namespace
