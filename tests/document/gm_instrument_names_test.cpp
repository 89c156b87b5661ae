/*
 * Spot-checks the table of 128 General MIDI program names, then the bounds that hold for every
 * entry, then the list text that puts the program number in front of the name.
 */
#include "document/gm_instrument_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kordex_test {
namespace {

TEST(GMInstrumentNames, ProgramsInGeneralMidiOrder) {
  EXPECT_STREQ(GMInstrumentNames[0], "Acoustic Grand Piano");
  EXPECT_STREQ(GMInstrumentNames[27], "Electric Guitar (clean)");
  EXPECT_STREQ(GMInstrumentNames[28], "Electric Guitar (muted)");
  EXPECT_STREQ(GMInstrumentNames[33], "Electric Bass (finger)");
  EXPECT_STREQ(GMInstrumentNames[82], "Lead 3 (caliope lead)");
  EXPECT_STREQ(GMInstrumentNames[87], "Lead 8 (brass + lead)");
  EXPECT_STREQ(GMInstrumentNames[105], "Banjo");
  EXPECT_STREQ(GMInstrumentNames[127], "Gunshot");
}

TEST(GMInstrumentNames, EveryNameFitsTheList) {
  for (int i = 0; i < 128; ++i) {
    // An assertion, because strlen below must not be given a null pointer.
    ASSERT_NE(GMInstrumentNames[i], nullptr) << i;
    EXPECT_GT(std::strlen(GMInstrumentNames[i]), 0u) << i;
    // The number takes three characters and a space follows, so 23 characters of name, as in
    // "Electric Guitar (clean)", make an item of 27.
    EXPECT_LE(std::strlen(GMInstrumentNames[i]), 23u) << i;
  }
}

TEST(GMInstrumentNames, ItemTextRightAlignsTheNumber) {
  EXPECT_EQ(InstrumentItemText(0), "  0 Acoustic Grand Piano");
  EXPECT_EQ(InstrumentItemText(27), " 27 Electric Guitar (clean)");
  EXPECT_EQ(InstrumentItemText(127), "127 Gunshot");
}

}  // namespace
}  // namespace kordex_test
