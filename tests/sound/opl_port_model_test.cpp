/*
 * Drives the FM chip model through port reads and writes alone and checks its timers, status flags
 * and register writes. Each access moves the chip's own clock on, so polling the status is what
 * lets a timer run out. Register writes go to a recording writer, stamped with the event time set
 * last rather than with the chip's clock.
 */
#include "sound/opl_port_model.h"

#include <gtest/gtest.h>

#include "support/sound/recording_fm_writer.h"

namespace {

constexpr uint16_t kBase = 0x388;

class ChipModelTest : public ::testing::Test {
 protected:
  void Write(uint16_t reg, uint8_t value) {
    // Registers from 0x100 up go through the second port pair, and the cast keeps their low byte:
    // 0x1B3 sends 0xB3 to 0x38A, then the value to 0x38B.
    const uint16_t address_port = reg >= 0x100 ? kBase + 2 : kBase;
    chip.Out(address_port, static_cast<uint8_t>(reg));
    chip.Out(address_port + 1, value);
  }
  // Reads the status until a flag in mask shows; returns the chip time then.
  int64_t TimeUntilStatus(uint8_t mask, int max_reads) {
    // A read takes a microsecond, so max_reads also limits the chip time waited.
    for (int i = 0; i < max_reads; ++i) {
      if ((chip.In(kBase) & mask) != 0) return chip.ChipTimeUs();
    }
    return -1;
  }

  RecordingFmWriter writer;
  OplPortModel chip{&writer, kBase};
};

TEST_F(ChipModelTest, EveryPortAccessTakesOneMicrosecond) {
  chip.Out(kBase, 0x20);
  chip.In(kBase);
  chip.Out(kBase + 1, 0x01);
  chip.In(kBase + 3);
  EXPECT_EQ(chip.ChipTimeUs(), 4);
}

TEST_F(ChipModelTest, TimersOverflowAfterTheirTicksAndRaiseTheInterruptBit) {
  struct Case {
    uint16_t count_reg;
    uint8_t start_count;
    uint8_t start_bit;
    uint8_t flag;
    int64_t overflow_after_us;
  };
  // A timer counts up from its start value and overflows past 0xFF: 0xFC leaves 4 ticks of 320 us,
  // so 1280 us. The longest case, 20480 us, fits in the 30000 reads below.
  const Case cases[] = {
      {2, 0xFF, 0x01, 0x40, 80},  {2, 0xFE, 0x01, 0x40, 160},  {2, 0x00, 0x01, 0x40, 256 * 80},
      {3, 0xFF, 0x02, 0x20, 320}, {3, 0xFC, 0x02, 0x20, 1280},
  };
  for (const Case& c : cases) {
    OplPortModel fresh(&writer, kBase);
    fresh.Out(kBase, static_cast<uint8_t>(c.count_reg));
    fresh.Out(kBase + 1, c.start_count);
    fresh.Out(kBase, 4);
    fresh.Out(kBase + 1, c.start_bit);
    const int64_t started = fresh.ChipTimeUs();
    int64_t seen = -1;
    for (int i = 0; i < 30000 && seen < 0; ++i) {
      if (fresh.In(kBase) != 0) seen = fresh.ChipTimeUs();
    }
    EXPECT_EQ(seen - started, c.overflow_after_us) << "register " << c.count_reg;
    EXPECT_EQ(fresh.Status(), 0x80 | c.flag) << "register " << c.count_reg;
  }
}

TEST_F(ChipModelTest, ResetClearsTheFlagsAndAMaskedTimerSetsNone) {
  Write(2, 0xFF);
  Write(4, 0x01);
  ASSERT_GT(TimeUntilStatus(0x40, 100), 0);
  Write(4, 0x80);
  EXPECT_EQ(chip.Status(), 0);

  Write(4, 0x41);  // timer 1 running but masked
  // 500 reads span six 80 us periods.
  EXPECT_EQ(TimeUntilStatus(0xE0, 500), -1);
  Write(4, 0x00);  // stopped and unmasked: nothing more overflows
  EXPECT_EQ(TimeUntilStatus(0xE0, 500), -1);
}

TEST_F(ChipModelTest, WritesCarryTheEventTimeAndTheBankOfTheirAddressPort) {
  chip.SetEventTime(5'000'000);
  chip.Out(kBase, 0xA0);
  // Both addresses are set before either value, which shows that each bank keeps its own latch.
  chip.Out(kBase + 2, 0xB3);
  chip.Out(kBase + 1, 0x41);  // first bank's latched address
  chip.Out(kBase + 3, 0x32);  // second bank's latched address
  chip.SetEventTime(7'000'000);
  chip.Out(kBase + 1, 0x42);  // the latch holds for a further write
  EXPECT_EQ(writer.writes, (std::vector<RegWrite>{{0xA0, 0x41}, {0x1B3, 0x32}, {0xA0, 0x42}}));
  EXPECT_EQ(writer.times, (std::vector<sound::TimelineNs>{5'000'000, 5'000'000, 7'000'000}));
}

TEST_F(ChipModelTest, PortsOutsideTheChipAreIgnored) {
  chip.Out(kBase - 1, 0x20);
  chip.Out(kBase + 4, 0x20);
  EXPECT_TRUE(writer.writes.empty());
  EXPECT_EQ(chip.In(kBase + 4), 0xFF);
}

TEST(ChipModelAbsent, ReadsAllOnesAndPassesNothingOn) {
  RecordingFmWriter writer;
  OplPortModel chip(&writer, kBase, OplPortModel::Presence::kAbsent);
  chip.Out(kBase, 0x20);
  chip.Out(kBase + 1, 0x01);
  // A present chip with no flag raised reads 0 instead.
  EXPECT_EQ(chip.In(kBase), 0xFF);
  EXPECT_EQ(chip.In(kBase + 2), 0xFF);
  EXPECT_TRUE(writer.writes.empty());
}

}  // namespace
