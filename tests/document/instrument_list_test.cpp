// The instrument list: its item texts, and its one-byte data record that
// focuses and scrolls to the program it is given.
#include "document/instrument_list.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/scroll_bar.h"

namespace kordex_test {
namespace {

TEST(InstrumentList, ItemsShowTheProgramNumberAlignedAndTheName) {
  TInstrumentList list(TRect(0, 0, 29, 5), nullptr);
  EXPECT_EQ(list.range, 128);
  EXPECT_EQ(list.GetText(0, 29), "  0 Acoustic Grand Piano");
  EXPECT_EQ(list.GetText(27, 29), " 27 Electric Guitar (clean)");
  EXPECT_EQ(list.GetText(127, 29), "127 Gunshot");
  EXPECT_EQ(list.GetText(27, 10), " 27 Electr");
}

TEST(InstrumentList, TheRecordIsTheFocusedProgramKeptInView) {
  TScrollBar bar(TRect(29, 0, 30, 5));
  TInstrumentList list(TRect(0, 0, 29, 5), &bar);
  EXPECT_EQ(list.DataSize(), 1u);

  const uint8_t in = 100;
  list.SetData(&in);
  EXPECT_EQ(list.focused, 100);
  EXPECT_LE(list.topItem, 100);
  EXPECT_GT(list.topItem + 5, 100);
  EXPECT_EQ(bar.value, 100);

  list.FocusItem(3);
  uint8_t out = 0;
  list.GetData(&out);
  EXPECT_EQ(out, 3);
  EXPECT_EQ(list.topItem, 3);
}

}  // namespace
}  // namespace kordex_test
