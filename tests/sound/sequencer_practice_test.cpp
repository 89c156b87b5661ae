// Practising on the virtual clock: a loop played pass after pass with the
// state of its first column, the speed (live changes from the next column
// on, the strum delay of the scaled tempo), the speed trainer, the
// metronome's clicks and the count-in bar, and the end 2 s after the last
// used column.
#include "document/model/tab_document.h"
#include "sound/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/model/playback_state.h"
#include "support/sound/recording_sound.h"

namespace kordex_test {
namespace {

using sound::Sequencer;
using sound::StepOutcome;
using sound::TimelineNs;
using Lines = std::vector<std::string>;

constexpr TimelineNs kMs = 1'000'000;

class PracticeTest : public testing::Test {
 protected:
  PracticeTest() {
    InitFreshDocument(doc);  // a bar line after every 16th column
    seq.Options.CardKind = sound::SoundCard::kSbPro;
  }

  void Fret(int column, int s, int fret) {
    doc.CellAt(1, column).Fret[s - 1] = static_cast<uint8_t>(kFretBase + fret);
  }
  void Effect(int column, uint8_t code, uint8_t value) {
    doc.CellAt(1, column).TrackEffect = code;
    doc.CellAt(1, column).TrackEffectValue = value;
  }
  // Loops columns first..last of the fresh document's bars.
  void LoopColumns(int first, int last, int passes = 0) {
    seq.Practice.loop = {first, last, passes};
  }

  // Starts playback and steps at every due time up to until (or the end);
  // each started column is kept with its start time.
  void Play(TimelineNs until) {
    ASSERT_EQ(seq.Start(), sound::StartOutcome::kArmed);
    RunUntil(until);
  }
  void RunUntil(TimelineNs until) {
    while (state.Playing) {
      const sound::StepResult result = seq.Step(doc);
      last_outcome = result.outcome;
      if (result.column_started) {
        columns.push_back(doc.CurColumn);
        starts.push_back(seq.ColumnStart());
        speeds.push_back(seq.SpeedPercent());
      }
      if (!result.next_due || *result.next_due > until) break;
      clock.now = std::max(clock.now, *result.next_due);
    }
  }
  // The times at which column started, in milliseconds to the microsecond.
  std::vector<double> StartsOf(int column) const {
    std::vector<double> found;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] == column)
        found.push_back(std::round(static_cast<double>(starts[i]) / 1000.0) / 1000.0);
    }
    return found;
  }
  Lines Clicks() const {
    Lines clicks;
    for (const std::string& line : sound.Only("on")) {
      if (line.find(" on 9 ") != std::string::npos) clicks.push_back(line);
    }
    return clicks;
  }

  TabDocument doc;
  VirtualClock clock;
  RecordingSound sound;
  PlaybackState state;
  Sequencer seq{state, sound, clock};
  std::vector<int> columns;
  std::vector<TimelineNs> starts;
  std::vector<int> speeds;
  StepOutcome last_outcome = StepOutcome::kNothingDue;
};

TEST_F(PracticeTest, ALoopOfBarsTwoAndThreeAtThreeQuartersJumpsBackOnTimeWithNoteOffs) {
  seq.Practice.speed_percent = 75;  // tempo 120: a column lasts 15 / 90 s
  LoopColumns(17, 48);
  Fret(17, 6, 0);
  Fret(48, 1, 0);  // still sounding at the jump
  doc.CurColumn = 30;
  Play(3 * 32 * 15'000 * kMs / 90);

  std::vector<int> pass(32);
  for (int i = 0; i < 32; ++i) pass[i] = 17 + i;
  ASSERT_GE(columns.size(), 96u);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(std::vector<int>(columns.begin() + 32 * p, columns.begin() + 32 * (p + 1)), pass);
    for (int i = 0; i < 32; ++i) {  // 15 / 90 s a column, to the nanosecond at or after it
      EXPECT_EQ(starts[32 * p + i], ((32 * p + i) * 15 * sound::kNsPerSecond + 89) / 90);
    }
  }
  EXPECT_EQ(StartsOf(17), (std::vector<double>{0, 5333.333, 10666.667, 16000}));
  const Lines ops = sound.ops;
  for (const char* jump : {"@5333.333 ", "@10666.667 "}) {
    SCOPED_TRACE(jump);
    const auto off = std::find(ops.begin(), ops.end(), std::string(jump) + "off 0 64 0");
    const auto on = std::find(ops.begin(), ops.end(), std::string(jump) + "on 0 40 96");
    ASSERT_NE(off, ops.end());
    EXPECT_LT(off, on);  // nothing of the last column rings into the first
  }
  EXPECT_EQ(seq.LoopPass(), 4);
}

TEST_F(PracticeTest, EachPassStartsWithTheTempoVolumeAndInstrumentOfTheLoopStart) {
  Effect(2, 'V', 80);  // before the loop: stands at its start
  Effect(5, 'T', 60);
  Effect(6, 'V', 50);
  Effect(7, 'I', 40);
  LoopColumns(4, 8);
  for (int column = 4; column <= 8; ++column) Fret(column, 6, 0);
  Play(2 * 1125 * kMs);
  // Column 4 at tempo 120, columns 5 to 8 at 60, then column 4 at 120 again.
  EXPECT_EQ(StartsOf(4), (std::vector<double>{0, 1125, 2250}));
  EXPECT_EQ(StartsOf(5), (std::vector<double>{125, 1250}));
  Lines second_pass;
  for (const std::string& line : sound.ops) {
    if (line.rfind("@1125.000 ", 0) == 0) second_pass.push_back(line);
  }
  EXPECT_EQ(second_pass,
            (Lines{"@1125.000 off 0 40 0", "@1125.000 program 0 27", "@1125.000 on 0 40 80"}));
}

TEST_F(PracticeTest, RepeatSignsInsideTheLoopPlayAsUsual) {
  doc.ColumnFlags[3] = cfRepeatStart;
  doc.ColumnFlags[4] = static_cast<uint8_t>(cfRepeat | 1 << 4);
  LoopColumns(2, 5);
  Play(12 * 125 * kMs);
  EXPECT_EQ(std::vector<int>(columns.begin(), columns.begin() + 12),
            (std::vector<int>{2, 3, 4, 3, 4, 5, 2, 3, 4, 3, 4, 5}));
}

TEST_F(PracticeTest, TheSpeedTrainerPlaysEachPassFasterUpToItsTarget) {
  LoopColumns(1, 4);
  seq.Practice.trainer = {60, 5, 100};
  Play(20 * kMs * 1000);
  std::vector<int> pass_speeds;
  for (size_t i = 0; i + 4 <= speeds.size(); i += 4) pass_speeds.push_back(speeds[i]);
  ASSERT_GE(pass_speeds.size(), 11u);
  EXPECT_EQ(std::vector<int>(pass_speeds.begin(), pass_speeds.begin() + 11),
            (std::vector<int>{60, 65, 70, 75, 80, 85, 90, 95, 100, 100, 100}));
  // Pass n lasts four columns of 125 ms x 100 / its speed.
  double expected = 0;
  for (size_t p = 0; p < 11; ++p) {
    EXPECT_NEAR(static_cast<double>(starts[4 * p]), expected, 1.0) << "pass " << p + 1;
    expected += 4 * (15e9 * 100 / (120 * pass_speeds[p]));
  }
}

TEST_F(PracticeTest, ALimitedLoopEndsAfterItsPassesWithNothingSounding) {
  LoopColumns(1, 2, 3);
  Fret(2, 6, 3);
  Play(10'000 * kMs);
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(last_outcome, StepOutcome::kEnded);
  EXPECT_TRUE(sound.sounding.empty());
  EXPECT_EQ(sound.ops.back(), "@750.000 release");
}

TEST_F(PracticeTest, TheMetronomeClicksOnTheBeatsAccentingTheBarStarts) {
  doc.ColumnFlags[16] = 0;
  doc.ColumnFlags[12] = cfBarLine;  // a bar of three beats, then one of four
  seq.Practice.metronome = true;
  Play(19 * 125 * kMs);
  EXPECT_EQ(Clicks(), (Lines{"@0.000 on 9 76 127", "@500.000 on 9 37 100", "@1000.000 on 9 37 100",
                             "@1500.000 on 9 76 127", "@2000.000 on 9 37 100"}));
  EXPECT_EQ(sound.Only("off").front(), "@125.000 off 9 76 0");
}

TEST_F(PracticeTest, TheCountInPlaysOneBarOfClicksBeforeTheFirstNote) {
  struct Case {
    const char* name;
    int bar_end;  // the start's bar runs from column 17 to here
    int speed;
    Lines clicks;
    std::string first_note;
  };
  const Case cases[] = {
      {"four beats",
       32,
       100,
       {"@0.000 on 9 76 127", "@500.000 on 9 37 100", "@1000.000 on 9 37 100",
        "@1500.000 on 9 37 100"},
       "@2000.000 on 0 40 96"},
      {"three beats at half speed",
       28,
       50,
       {"@0.000 on 9 76 127", "@1000.000 on 9 37 100", "@2000.000 on 9 37 100"},
       "@3000.000 on 0 40 96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitFreshDocument(doc);
    doc.ColumnFlags[32] = 0;
    doc.ColumnFlags[c.bar_end] = cfBarLine;
    sound.ops.clear();
    clock.now = 0;
    doc.CurColumn = 20;
    Fret(20, 6, 0);
    seq.Practice.count_in = true;
    seq.Practice.speed_percent = c.speed;
    Play(4000 * kMs);
    seq.Stop(doc);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(sound.Only("on 0").front(), c.first_note);
  }
}

TEST_F(PracticeTest, ASpeedChangeWhilePlayingTakesEffectAtTheNextColumn) {
  Play(10 * kMs);
  seq.SetSpeed(50);
  RunUntil(400 * kMs);
  seq.SetSpeed(250);  // clamped
  RunUntil(1000 * kMs);
  EXPECT_EQ(std::vector<TimelineNs>(starts.begin(), starts.begin() + 5),
            (std::vector<TimelineNs>{0, 125 * kMs, 375 * kMs, 625 * kMs, 687'500'000}));
  EXPECT_EQ(seq.SpeedPercent(), 200);
}

TEST_F(PracticeTest, PlaybackEndsTwoSecondsAfterTheLastPlayOfTheLastUsedColumn) {
  struct Case {
    const char* name;
    bool repeat;
    TimelineNs end;
  };
  const Case cases[] = {
      {"the bar line after the last note ends the song", false, 4000 * kMs},
      {"a repeat sign plays its section again first", true, 6000 * kMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitFreshDocument(doc);
    sound.ops.clear();
    clock.now = 0;
    Fret(3, 6, 0);
    if (c.repeat) doc.ColumnFlags[16] = static_cast<uint8_t>(cfRepeat | 1 << 4);
    seq.Practice.stop_after_last_column = true;
    Play(60'000 * kMs);
    EXPECT_EQ(last_outcome, StepOutcome::kEnded);
    EXPECT_EQ(doc.CurColumn, 16);
    EXPECT_EQ(sound.ops.back(), "@" + std::to_string(c.end / kMs) + ".000 release");
  }
}

TEST(StrumDelayAtSpeed, ComesFromTheScaledTempo) {
  struct Case {
    int tempo, speed, delay_ms;
  };
  for (const Case& c : {Case{120, 100, 12}, Case{120, 200, 10}, Case{250, 100, 10},
                        Case{250, 200, 5}, Case{200, 125, 10}, Case{30, 25, 12}}) {
    EXPECT_EQ(Sequencer::StrumDelayMs(c.tempo, c.speed), c.delay_ms)
        << c.tempo << " at " << c.speed << " %";
    EXPECT_LE(6 * c.delay_ms * c.tempo * c.speed, 15'000 * 100);
  }
}

}  // namespace
}  // namespace kordex_test
