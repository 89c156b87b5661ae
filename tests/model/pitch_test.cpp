// The note of a fret: open string, tuning offset, capo and fret, kept within
// a MIDI note byte.
#include "document/model/pitch.h"

#include <gtest/gtest.h>

namespace kordex_test {
namespace {

TEST(FretPitch, OpenStringCapoAndFret) {
  struct Case {
    int offset;  // of the string's tuning
    int s;
    int fret;
    int capo_fret;
    int note;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 64},     {0, 6, 0, 0, 40},  {0, 6, 3, 0, 43},
      {-2, 6, 0, 0, 38},    {0, 5, 3, 2, 50},  {27, 6, 0, 0, 67},
      {0, 1, 24, 12, 100},  {0, 1, 0, 40, 76},  // a capo past 12 is 12
      {0, 1, 0, -3, 64},                        // and below 0 is 0
      {60, 1, 31, 12, 127},                     // above what a note byte holds: the highest note
      {-128, 6, 0, 0, 0},
  };
  for (const Case& c : cases) {
    StringTuning tuning{};
    tuning[c.s] = static_cast<int8_t>(c.offset);
    EXPECT_EQ(FretPitch(tuning, c.s, c.fret, c.capo_fret), c.note)
        << "offset " << c.offset << " string " << c.s << " fret " << c.fret << " capo "
        << c.capo_fret;
  }
}

}  // namespace
}  // namespace kordex_test
