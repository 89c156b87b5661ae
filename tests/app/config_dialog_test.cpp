// The Configuration dialog: what it shows, what Save writes, and that Cancel
// and a range error leave the file alone.
#include "app/config_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "support/app/temp_config.h"
#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using kordex_test::CheckedBox;
using kordex_test::DialogHarness;
using kordex_test::MarkedRadio;

// Settings with the SB Pro card, the default ports and both options.
TConfigRecord StoredSettings() {
  TConfigRecord record;
  // A file without the magic is replaced by the defaults when it is loaded, so a complete record
  // carries it.
  record.SetMagic();
  record.SetCardKind(ckSbPro);
  // The record keeps its ports as text, while the dialog handles them as numbers.
  record.SetSbMidiPort("220");
  record.SetMpuPort("330");
  record.SetSendProgramChanges(1);
  record.SetPlayMutedStrings(1);
  return record;
}

// The surroundings of one dialog run. Config is global, so the constructor fills it anew once the
// directory and the screen exist, and the destructor clears it for the next run.
struct Session {
  kordex_test::TempConfig dir;
  DialogHarness ui;
  Session() { Config = StoredSettings(); }
  ~Session() { Config = TConfigRecord{}; }
};

TEST(ConfigDialog, ShowsTheStoredCardPortsAndOptions) {
  Session run;
  // No keys are queued, so the dialog is drawn and then ends as if cancelled. The checks read what
  // it left on the screen.
  RunConfigDialog();

  EXPECT_TRUE(run.ui.Shows("Configuration"));
  EXPECT_TRUE(run.ui.Shows("Sound card"));
  EXPECT_TRUE(run.ui.Shows(MarkedRadio("SB Pro/16")));
  const int sb = run.ui.FindRow("SB MIDI Out      (port ");
  const int mpu = run.ui.FindRow("MPU-401 MIDI Out (port ");
  // A row that was not found must not be used as an index below, so the test stops here.
  ASSERT_GE(sb, 0);
  ASSERT_GE(mpu, 0);
  // Each port is looked for in its own row, so two swapped ports would fail.
  EXPECT_NE(run.ui.Row(sb).find("220"), std::string::npos) << run.ui.Row(sb);
  EXPECT_NE(run.ui.Row(mpu).find("330"), std::string::npos) << run.ui.Row(mpu);
  EXPECT_TRUE(run.ui.Shows(CheckedBox("Send General MIDI program changes")));
  EXPECT_TRUE(run.ui.Shows(CheckedBox("Play muted strings")));
  EXPECT_TRUE(run.ui.Shows("Save"));
}

TEST(ConfigDialog, SaveStoresTheChoicesAndWritesTheFile) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // the focus starts on the card choice
    uint16_t card;
    const char* sb_port;
    const char* mpu_port;
    uint8_t send_programs, play_muted;
  };
  const uint16_t space = kb::ForChar(' ');
  // The card choice starts on SB Pro. One Down reaches SB MIDI, two reach MPU-401 and two Ups
  // reach no card. One Tab leads to the SB port, a second to the MPU port and a third to the
  // options, where the space bar switches off the marked one. Typed digits replace the stored port
  // instead of being added to it.
  const Case cases[] = {
      {"unchanged", {kb::Enter}, ckSbPro, "220", "330", 1, 1},
      {"SB MIDI at 240",
       {kb::Down, kb::Tab, kb::ForChar('2'), kb::ForChar('4'), kb::ForChar('0'), kb::Enter},
       ckSbMidi,
       "240",
       "330",
       1,
       1},
      {"MPU at 300, options off",
       {kb::Down, kb::Down, kb::Tab, kb::Tab, kb::ForChar('3'), kb::ForChar('0'), kb::ForChar('0'),
        kb::Tab, space, kb::Down, space, kb::Enter},
       ckMpu401,
       "220",
       "300",
       0,
       0},
      {"no card", {kb::Up, kb::Up, kb::Enter}, ckNone, "220", "330", 1, 1},
  };
  for (const Case& c : cases) {
    // Every case gets a fresh directory and fresh settings, so a file left by one case cannot
    // satisfy the next.
    Session run;
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    RunConfigDialog();

    EXPECT_EQ(Config.CardKind(), c.card) << c.what;
    EXPECT_EQ(Config.SbMidiPort(), c.sb_port) << c.what;
    EXPECT_EQ(Config.MpuPort(), c.mpu_port) << c.what;
    EXPECT_EQ(Config.SendProgramChanges(), c.send_programs) << c.what;
    EXPECT_EQ(Config.PlayMutedStrings(), c.play_muted) << c.what;
    const std::string file = run.dir.ReadConfigFile();
    ASSERT_EQ(file.size(), TConfigRecord::kSize) << c.what;
    // The file must hold the same bytes as the settings in memory, including those that no field
    // above covers.
    EXPECT_EQ(file, std::string(Config.Bytes.begin(), Config.Bytes.end())) << c.what;
  }
}

TEST(ConfigDialog, CancelAndARangeErrorLeaveTheFileUntouched) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // a pause follows the first Enter
    bool range_message;
  };
  // Running out of keys counts as a cancel. In the last case Enter is refused because 0 is out of
  // range, the first Esc closes the message and the second leaves the dialog.
  const Case cases[] = {
      {"Esc", {kb::Down, kb::Tab, kb::ForChar('9'), kb::Esc}, false},
      {"keys run out", {kb::Down}, false},
      {"port 0, then Esc twice", {kb::Tab, kb::ForChar('0'), kb::Enter, kb::Esc, kb::Esc}, true},
  };
  for (const Case& c : cases) {
    Session run;
    for (uint16_t key : c.keys) {
      run.ui.screen.PushKey(key);
      // Keeps a picture of the message before the next key closes it.
      if (key == kb::Enter) run.ui.Pause();
    }
    RunConfigDialog();

    EXPECT_EQ(run.ui.EverShowed("Value not within range 1 to 999"), c.range_message) << c.what;
    // The directory starts without a configuration file, so its absence shows that nothing was
    // written.
    EXPECT_FALSE(std::filesystem::exists(run.dir.ConfigFile())) << c.what;
    EXPECT_EQ(Config.Bytes, StoredSettings().Bytes) << c.what;
  }
}

TEST(ConfigDialog, PortZeroShowsTheRangeMessageWithAnEmptyFirstLine) {
  Session run;
  run.ui.Keys({kb::Tab, kb::ForChar('0'), kb::Enter});
  RunConfigDialog();

  // The box shows its text lines on consecutive rows: the caption line is blank.
  bool found = false;
  // The box is gone once the dialog returns, so the search goes through the recorded frames. Rows
  // start at 1 because each is compared with the one above it.
  for (const platform::ScreenImage& image : run.ui.screen.Frames()) {
    for (int y = 1; y < platform::kScreenHeight && !found; ++y) {
      const std::string row = kordex_test::RowCells(image, y);
      const std::string above = kordex_test::RowCells(image, y - 1);
      const size_t at = row.find("Value not within range 1 to 999");
      if (at != std::string::npos) {
        found = true;
        // The message is 31 characters long, and the same stretch of the row above must be blank.
        EXPECT_EQ(above.substr(at, 31), std::string(31, ' '));
      }
    }
  }
  EXPECT_TRUE(found);
}

TEST(ConfigDialog, AFailedSaveIsReportedAndKeepsTheSettingsInMemory) {
  Session run;
  // A directory in this place makes creating the file fail whatever rights the user has.
  std::filesystem::create_directories(run.dir.ConfigFile());  // a directory where the file goes
  run.ui.Keys({kb::Down, kb::Enter});
  run.ui.Pause();
  run.ui.Keys({kb::Enter});  // closes the box
  RunConfigDialog();

  EXPECT_TRUE(run.ui.EverShowed("Error creating file: "));
  // The choice moved down from SB Pro stays in force for this run although it could not be stored.
  EXPECT_EQ(Config.CardKind(), ckSbMidi);
}

}  // namespace
}  // namespace kordex_test
