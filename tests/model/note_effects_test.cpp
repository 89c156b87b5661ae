// The sides a note effect takes beside its fret, as the screen and the text
// export both draw them.
#include "document/model/note_effects.h"

#include <gtest/gtest.h>

#include <utility>

namespace kordex_test {
namespace {

// Pins which side of a fret an effect code is drawn on. An opening bracket such as '(' stands on
// both sides and its back mark is the matching ')', while '^', 'v' and '~' stand behind the fret
// with themselves as the mark. A closing ')' used as a code, or an unknown code such as 200, falls
// to the front, and 0 takes no side.
TEST(NoteEffects, SidesAndBackMarks) {
  struct Case {
    uint8_t code;
    bool front;
    bool back;
    uint8_t back_mark;
  };
  const Case cases[] = {
      {0, false, false, 0},    {'h', true, false, 0},   {'b', true, false, 0},
      {'/', true, false, 0},   {'(', true, true, ')'},  {'<', true, true, '>'},
      {'{', true, true, '}'},  {'^', false, true, '^'}, {'v', false, true, 'v'},
      {'~', false, true, '~'}, {')', true, false, 0},   {200, true, false, 0},
  };
  for (const Case& c : cases) {
    // The cast makes a failure print the code as a number; a uint8_t would be streamed as a
    // character.
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_EQ(IsFrontEffect(c.code), c.front);
    EXPECT_EQ(IsBackEffect(c.code), c.back);
    EXPECT_EQ(BackEffectMark(c.code), c.back_mark);
  }
}

TEST(NoteEffects, EveryNonZeroCodeTakesASide) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 1; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_TRUE(IsFrontEffect(c) || IsBackEffect(c)) << code;
    EXPECT_EQ(IsBackEffect(c), BackEffectMark(c) != 0) << code;
  }
}

// What the export writes for an effect, the import reads back as that effect.
TEST(NoteEffects, MarksReadBackAsTheirEffects) {
  for (const NoteEffectSign& sign : kNoteEffectSigns) {
    SCOPED_TRACE(static_cast<char>(sign.code));
    if (IsFrontEffect(sign.code)) {
      EXPECT_EQ(EffectOfFrontMark(static_cast<char>(sign.code)), sign.code);
    }
    if (IsBackEffect(sign.code)) {
      // For '(' both branches run: the front mark '(' and the back mark ')' must each give the
      // code '('.
      EXPECT_EQ(EffectOfBackMark(static_cast<char>(BackEffectMark(sign.code))), sign.code);
    }
  }
  // Capitals read as their lower-case front effects. 'V' gives 0 because 'v' stands behind the
  // fret, so it is no front mark.
  const std::pair<char, uint8_t> capitals[] = {{'H', 'h'}, {'P', 'p'}, {'B', 'b'}, {'R', 'r'},
                                               {'T', 't'}, {'S', 's'}, {'W', 'w'}, {'V', 0},
                                               {'X', 0},   {'-', 0},   {'|', 0}};
  for (const auto& [mark, code] : capitals) EXPECT_EQ(EffectOfFrontMark(mark), code) << mark;
  EXPECT_EQ(EffectOfBackMark('~'), '~');
  EXPECT_EQ(EffectOfBackMark('('), 0);
}

}  // namespace
}  // namespace kordex_test
