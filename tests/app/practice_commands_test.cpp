// Practising in the editor: F7 loops the marked columns or the bar under
// the cursor, Ctrl+Up and Ctrl+Down change the speed while the loop plays,
// the status line's right end shows speed and pass (brief at 80 columns, in
// full beside "F1 Help" when wider), the switches show in the Play menu,
// and every setting is kept in the configuration record's bytes 19 on.
#include "app/practice_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/commands.h"
#include "app/config_file.h"
#include "app/playback_commands.h"
#include "app/practice_settings.h"
#include "document/model/editor_document.h"
#include "framework/menu.h"
#include "framework/menu_bar.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"
#include "support/sound/recording_sound.h"

namespace kordex_test {
namespace {

class PracticeCommandsTest : public testing::Test {
 protected:
  // The default size gives the screen whose status line is row 24; a derived fixture passes a
  // larger one.
  explicit PracticeCommandsTest(platform::ScreenSize size = {}) : k(size) {
    k.App().SetPlayback(std::make_unique<EditorPlayback>(k.PlayState(), sound, clock));
    Config.SetCardKind(ckSbPro);
    // Column 17 opens the second bar, 17 to 32, so a loop over that bar has a note in its first
    // column.
    k.Document().CellAt(1, 17).Fret[5] = static_cast<uint8_t>(kFretBase + 3);
  }
  sound::Sequencer& Seq() { return k.App().Playback().Sequencer(); }

  // The sound and the clock stand before k, so that k, whose App owns the playback made with them,
  // is destroyed first.
  RecordingSound sound;
  VirtualClock clock;
  HeadlessApp k;
};

TEST_F(PracticeCommandsTest, F7LoopsTheBarUnderTheCursorOrTheMarkedColumns) {
  struct Case {
    int cursor;
    int mark;  // 0: nothing marked
    int first, last;
  };
  // With nothing marked, the cursor at 20 picks the 16-column bar 17 to 32. The other two cases
  // put the mark on either side of the cursor: the loop is 3 to 10 both ways, so its ends are put
  // in order.
  for (const Case& c : {Case{20, 0, 17, 32}, Case{3, 10, 3, 10}, Case{10, 3, 3, 10}}) {
    SCOPED_TRACE(c.cursor);
    k.Document().CurColumn = static_cast<int16_t>(c.cursor);
    k.Document().Marking = c.mark != 0;
    k.Document().MarkColumn = static_cast<int16_t>(c.mark);
    k.Screen().PushKey(kb::F7);
    // Run returns once the queued keys are used up, with playback still going, so the loop can be
    // inspected under way.
    k.Run();
    EXPECT_TRUE(k.PlayState().Playing);
    EXPECT_EQ(Seq().Practice.loop.first, c.first);
    EXPECT_EQ(Seq().Practice.loop.last, c.last);
    EXPECT_EQ(k.Document().CurColumn, c.first);
    EXPECT_FALSE(k.Document().Marking) << "the loop took the mark's range";
    EXPECT_TRUE(k.Row(24).ends_with(" 100% L1")) << k.Row(24);
    // Stopped here so that the next case starts its loop from an editor at rest.
    k.Screen().PushKey(kb::F8);
    k.Run();
  }
}

TEST_F(PracticeCommandsTest, AMarkStartedLeftOfTheViewBringsTheLoopsStartIntoSight) {
  k.Document().CurColumn = 200;
  // The view begins at column 190 while the loop runs from 150 to 200, so moving the cursor to its
  // start has to scroll the view left.
  k.Document().LeftColumn = 190;
  k.Document().Marking = true;
  k.Document().MarkColumn = 150;
  k.Screen().PushKey(kb::F7);
  k.Run();
  EXPECT_EQ(k.Document().CurColumn, 150);
  EXPECT_LE(k.Document().LeftColumn, 150);
}

TEST_F(PracticeCommandsTest, TheSpeedKeysChangeTheLoopUnderWayAndAreKept) {
  k.Document().CurColumn = 17;
  k.Screen().PushKey(kb::F7);
  // Each press is a step of 5: 100 goes to 105, 110 and back to 105. The record keeps the speed in
  // fives, here 21.
  k.Screen().PushKey(kb::CtrlUp);
  k.Screen().PushKey(kb::CtrlUp);
  k.Screen().PushKey(kb::CtrlDown);
  k.Run();
  EXPECT_TRUE(k.PlayState().Playing);
  EXPECT_EQ(Seq().SpeedPercent(), 105);
  EXPECT_TRUE(k.Row(24).ends_with(" 105% L1")) << k.Row(24);
  EXPECT_EQ(Config.Bytes[19], 105 / 5);
  // Config in memory already has the new speed; this record is read from the file, which must
  // still lack it until F8 stops playback.
  TConfigRecord file;
  LoadConfig(ConfigFilePath(), file);
  EXPECT_EQ(file.Bytes[19], 0) << "no file is written while the song plays";

  // Sixteen presses take 105 down to 25; the rest must leave it there.
  for (int i = 0; i < 50; ++i) k.Screen().PushKey(kb::CtrlDown);
  k.Run();
  EXPECT_EQ(Seq().SpeedPercent(), 25) << "no slower than 25 %";
  k.Screen().PushKey(kb::F8);
  k.Run();
  EXPECT_TRUE(k.Row(24).ends_with("  F1 Help")) << "back when playback stops";
  LoadConfig(ConfigFilePath(), file);
  EXPECT_EQ(ReadPracticeSettings(file).speed_percent, 25) << "written once playback stopped";
}

TEST_F(PracticeCommandsTest, TheSwitchesShowInThePlayMenuAndReachTheSequencer) {
  k.Screen().PushKey(kb::F9);  // the metronome, before playing
  k.Command(cmCountIn);
  k.Run();
  const PracticeSettings settings = ReadPracticeSettings(Config);
  EXPECT_TRUE(settings.metronome);
  EXPECT_TRUE(settings.count_in);
  EXPECT_FALSE(settings.play_to_grid_end);
  std::vector<std::string> labels;
  // The labels are gathered in menu order, which the expected list follows. A switch that is on
  // adds "on" after its key, if it has one; one that is off adds nothing, hence the empty last
  // label.
  for (const TMenuItem& title : k.App().menuBar->menu->items) {
    if (title.name != "~P~lay") continue;
    for (const TMenuItem& item : title.subMenu->items) {
      if (item.command == cmMetronome || item.command == cmCountIn ||
          item.command == cmPlayToGridEnd)
        labels.push_back(item.keyLabel);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"F9 on", "on", ""}));

  k.Screen().PushKey(kb::F6);
  k.Run();
  EXPECT_TRUE(Seq().Practice.metronome);
  EXPECT_TRUE(Seq().Practice.count_in);
  // The opposite of play_to_grid_end, which is off here: without a loop, playback then ends after
  // the last column.
  EXPECT_TRUE(Seq().Practice.stop_after_last_column);
  k.Screen().PushKey(kb::F9);  // off while playing: from the next column on
  k.Run();
  EXPECT_FALSE(Seq().Practice.metronome);
  EXPECT_TRUE(k.PlayState().Playing);
}

TEST_F(PracticeCommandsTest, TheSpeedTrainerDialogSetsTheLoopsSpeedsPassByPass) {
  // The script fills the fields in tab order, start, step and target; the typed text replaces what
  // each one held.
  k.Command(cmSpeedTrainer);
  k.Screen().PushText("70");
  k.Screen().PushKey(kb::Tab);
  k.Screen().PushText("10");
  k.Screen().PushKey(kb::Tab);
  k.Screen().PushText("90");
  k.Screen().PushKey(kb::Tab);
  k.Screen().PushText(" ");  // "Use it when looping"
  k.Screen().PushKey(kb::Enter);
  k.Run();
  const PracticeSettings settings = ReadPracticeSettings(Config);
  EXPECT_TRUE(settings.trainer_on);
  EXPECT_EQ(settings.trainer.start, 70);
  EXPECT_EQ(settings.trainer.step, 10);
  EXPECT_EQ(settings.trainer.target, 90);

  k.Document().CurColumn = 17;
  k.Screen().PushKey(kb::F7);
  k.Run();
  // The clock does not move, so the loop stays in pass 1 and the trainer's 70 stands in place of
  // the kept speed of 100.
  EXPECT_EQ(Seq().SpeedPercent(), 70) << "the first pass at the start speed";
  EXPECT_TRUE(k.Row(24).ends_with(" 70% L1")) << k.Row(24);
  // F8 ends whatever is playing, so the last F6 starts afresh without a loop and must use the kept
  // speed of 100, not the trainer's 70.
  k.Screen().PushKey(kb::F6);  // no loop: the trainer stays out of it
  k.Screen().PushKey(kb::F8);
  k.Screen().PushKey(kb::F6);
  k.Run();
  EXPECT_EQ(Seq().SpeedPercent(), 100);
}

class WidePracticeTest : public PracticeCommandsTest {
 protected:
  // At 30 rows the status line is row 29, and 120 columns leave room for the full wording.
  WidePracticeTest() : PracticeCommandsTest({120, 30}) {}
};

TEST_F(WidePracticeTest, AWiderLineShowsTheStatusInFullBesideF1Help) {
  k.Document().CurColumn = 17;
  k.Screen().PushKey(kb::F9);
  k.Screen().PushKey(kb::F7);
  k.Screen().PushKey(kb::CtrlDown);
  k.Run();
  // One Ctrl+Down from 100 gives 95, and "click" stands for the metronome switched on by F9.
  EXPECT_TRUE(k.Row(29).ends_with(" Loop 1 \u00B7 95 % \u00B7 click  F1 Help")) << k.Row(29);
}

TEST(PracticeSettings, ZeroBytesAreTheDefaultsAndEverySettingComesBack) {
  TConfigRecord record = DefaultConfig();
  const PracticeSettings defaults = ReadPracticeSettings(record);
  EXPECT_EQ(defaults.speed_percent, 100);
  EXPECT_FALSE(defaults.metronome || defaults.count_in || defaults.play_to_grid_end ||
               defaults.trainer_on);
  EXPECT_EQ(defaults.trainer.start, 60);
  EXPECT_EQ(defaults.trainer.step, 5);
  EXPECT_EQ(defaults.trainer.target, 100);
  // A default is stored as 0 and not as its own value: a speed of 100 gives 0, not 20, so a record
  // that never held these settings reads as the defaults.
  WritePracticeSettings(defaults, record);
  EXPECT_EQ(record.Bytes, DefaultConfig().Bytes) << "the defaults are written as zeros";

  PracticeSettings changed;
  changed.speed_percent = 25;
  changed.metronome = changed.count_in = changed.play_to_grid_end = changed.trainer_on = true;
  // Start, step and target all differ from the defaults 60, 5 and 100, so a value that was not
  // stored would show.
  changed.trainer = {50, 10, 150};
  WritePracticeSettings(changed, record);
  EXPECT_EQ(record.Bytes[18], 0) << "byte 18 belongs to another setting";
  const PracticeSettings read = ReadPracticeSettings(record);
  EXPECT_EQ(read.speed_percent, 25);
  EXPECT_TRUE(read.metronome && read.count_in && read.play_to_grid_end && read.trainer_on);
  EXPECT_EQ(read.trainer.start, 50);
  EXPECT_EQ(read.trainer.step, 10);
  EXPECT_EQ(read.trainer.target, 150);
  // An empty range means no loop. The trainer is switched on in these settings, yet the options
  // leave it inactive until a loop is given, as with columns 3 to 9 below.
  const sound::PracticeOptions no_loop = read.Options({});
  EXPECT_FALSE(no_loop.trainer.Active()) << "the trainer only drives a loop";
  EXPECT_FALSE(no_loop.stop_after_last_column);
  EXPECT_TRUE(read.Options({3, 9, 0}).trainer.Active());
}

}  // namespace
}  // namespace kordex_test
