// The export settings dialog: the defaults it shows for export and print, and
// the record it hands back.
#include "app/export_settings_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialog_harness.h"

namespace kordex_test {
namespace {

using files::TExportSettings;
using kordex_test::CheckedBox;
using kordex_test::DialogHarness;
using kordex_test::MarkedRadio;
using kordex_test::UncheckedBox;
using kordex_test::UnmarkedRadio;

TEST(ExportSettingsDialog, ShowsTheDefaultsUnderTheActionsWord) {
  struct Case {
    bool to_printer;
    const char* title;
    const char* all;
    const char* current;
    // Page breaks are on by default for the printer and off for a file, the one default that
    // differs between the two cases.
    bool page_breaks;
  };
  const Case cases[] = {
      {false, "Export - Settings", "Export all tracks", "Export current track only", false},
      {true, "Print - Settings", "Print all tracks", "Print current track only", true},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so text left on the screen by the first dialog cannot satisfy
    // the checks of the second.
    DialogHarness ui;
    TExportSettings settings = files::DefaultExportSettings(c.to_printer);
    // No key is queued, so the dialog ends as if cancelled, and what it drew can still be
    // examined.
    EXPECT_FALSE(RunExportSettingsDialog(c.to_printer, settings));  // the keys run out

    EXPECT_TRUE(ui.Shows(c.title)) << c.title;
    EXPECT_TRUE(ui.Shows(MarkedRadio(c.all))) << c.title;
    EXPECT_TRUE(ui.Shows(UnmarkedRadio(c.current))) << c.title;
    EXPECT_TRUE(ui.Shows(CheckedBox("Break lines at bar"))) << c.title;
    const std::string page = "Page breaks every  60  lines";
    EXPECT_TRUE(ui.Shows((c.page_breaks ? CheckedBox(page) : UncheckedBox(page)))) << c.title;
    const int y = ui.FindRow("Line Width");
    // FindRow gives a negative number when the label is missing, which must not be used as a row.
    ASSERT_GE(y, 0);
    EXPECT_NE(ui.Row(y).find("78"), std::string::npos) << ui.Row(y);
  }
}

TEST(ExportSettingsDialog, OkHandsBackWhatWasEntered) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // the focus starts on the line width
    TExportSettings expected;
  };
  const uint16_t space = kb::ForChar(' ');
  // In the second case typing 100 replaces the 78. Tab moves to the check boxes, where space
  // clears the first and Down and space set the second. After the next Tab 55 replaces the 60, and
  // the last Tab and Down choose the second radio button, number 1.
  const Case cases[] = {
      {"defaults", {kb::Enter}, {78, files::eoBreakAtBar, 60, 0}},
      {"everything changed",
       {kb::ForChar('1'), kb::ForChar('0'), kb::ForChar('0'), kb::Tab, space, kb::Down, space,
        kb::Tab, kb::ForChar('5'), kb::ForChar('5'), kb::Tab, kb::Down, kb::Enter},
       {100, files::eoPageBreaks, 55, 1}},
  };
  for (const Case& c : cases) {
    DialogHarness ui;
    for (uint16_t key : c.keys) ui.screen.PushKey(key);
    TExportSettings settings = files::DefaultExportSettings(false);
    ASSERT_TRUE(RunExportSettingsDialog(false, settings)) << c.what;

    // The fields are compared one at a time so that a failure tells which one is wrong.
    EXPECT_EQ(settings.LineWidth, c.expected.LineWidth) << c.what;
    EXPECT_EQ(settings.Options, c.expected.Options) << c.what;
    EXPECT_EQ(settings.PageLength, c.expected.PageLength) << c.what;
    EXPECT_EQ(settings.TrackChoice, c.expected.TrackChoice) << c.what;
  }
}

TEST(ExportSettingsDialog, OutOfRangeWidthIsRefusedAndCancelKeepsTheSettings) {
  DialogHarness ui;
  // 200 is above the upper bound of 160, so Enter brings up a message instead of closing the
  // dialog.
  ui.Keys({kb::ForChar('2'), kb::ForChar('0'), kb::ForChar('0'), kb::Enter});
  ui.Pause();
  // The first Esc closes the message and the second cancels the dialog.
  ui.Keys({kb::Esc, kb::Esc});
  TExportSettings settings = files::DefaultExportSettings(true);
  EXPECT_FALSE(RunExportSettingsDialog(true, settings));

  // The message is gone by the time the dialog returns, so the search covers what was shown
  // earlier too.
  EXPECT_TRUE(ui.EverShowed("\"Line Width\""));
  EXPECT_TRUE(ui.EverShowed("Value not within range 30 to 160"));
  // The refused 200 must not reach the caller's record, which keeps the 78 and both printer
  // options it started with.
  EXPECT_EQ(settings.LineWidth, 78);
  EXPECT_EQ(settings.Options, files::eoBreakAtBar | files::eoPageBreaks);
}

}  // namespace
}  // namespace kordex_test
