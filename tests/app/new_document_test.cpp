// File / New: the settings dialog and the fresh song it leaves behind.
#include "app/new_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tablature_window.h"
#include "document/tablature_view.h"
#include "support/app/window_harness.h"

namespace kordex_test {
namespace {

// A window holding a song that New has to clear away.
struct Session : kordex_test::WindowHarness {
  // The values differ from those of a new song, so that leftovers show: tempo 90 against 120, two
  // tracks against one, the cursor at track 2, column 100 against 1 and 1.
  Session() {
    doc.Tempo = 90;
    doc.InitTrack(2, 4, false);
    doc.TrackCount = 2;
    doc.ColumnFlags[5] = cfRepeatStart;
    doc.CellAt(1, 3).Fret[0] = kFretBase + 5;
    doc.Title = "Old";
    doc.Author = "Someone";
    doc.Comments = "notes";
    doc.CurTrack = 2;
    doc.CurColumn = 100;
    doc.FileName = "/tmp/songs/OLD.KDX";
    window->UpdateTitle();
    doc.Modified = true;
  }

  // Any flag counts, not only a bar line: the repeat start at column 5 would show as an extra
  // entry, and in the None case as the only one.
  std::vector<int> BarLineColumns() const {
    std::vector<int> columns;
    for (int c = 1; c <= ColumnLimit; ++c) {
      if (doc.ColumnFlags[c] != cfNone) columns.push_back(c);
    }
    return columns;
  }
};

// Columns count from 1 and a bar line sits on the last column of its bar, so a step of 16 gives
// 16, 32, 48 and so on up to ColumnLimit.
std::vector<int> Every(int step) {
  std::vector<int> columns;
  for (int c = step; c <= ColumnLimit; c += step) columns.push_back(c);
  return columns;
}

TEST(NewDocument, OkResetsTheSongWithBarLinesEveryFourTimesBeatsColumns) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // the focus starts on the bar-line choice
    std::vector<int> bar_lines;
  };
  // Up goes from the default choice to None. Tab goes to the beats field, where the first digit
  // replaces the 4. A beat is four columns: 3 gives 12, 16 gives 64.
  const Case cases[] = {
      {"defaults: every 4 beats", {kb::Enter}, Every(16)},
      {"None", {kb::Up, kb::Enter}, {}},
      {"3 beats", {kb::Tab, kb::ForChar('3'), kb::Enter}, Every(12)},
      {"16 beats", {kb::Tab, kb::ForChar('1'), kb::ForChar('6'), kb::Enter}, Every(64)},
  };
  for (const Case& c : cases) {
    Session run;
    // Queued before the call, because NewDocument runs the dialog to its end before it returns.
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    run.doc.Capo[1] = 5;
    NewDocument(*run.window);

    const EditorDocument& doc = run.doc;
    EXPECT_EQ(run.BarLineColumns(), c.bar_lines) << c.what;
    EXPECT_EQ(doc.Tempo, 120) << c.what;
    EXPECT_EQ(doc.TrackCount, 1) << c.what;
    EXPECT_EQ(doc.Strings[1], 6) << c.what;
    EXPECT_EQ(doc.Capo[1], 0) << c.what;
    EXPECT_EQ(doc.CellAt(1, 3).Fret[0], kFretNone) << c.what;
    EXPECT_EQ(doc.CurTrack, 1) << c.what;
    EXPECT_EQ(doc.CurColumn, 1) << c.what;
    EXPECT_EQ(doc.CurRow, 6) << c.what;
    EXPECT_EQ(doc.Title, "") << c.what;
    EXPECT_EQ(doc.Author, "") << c.what;
    EXPECT_EQ(doc.Comments, "") << c.what;
    EXPECT_EQ(run.doc.FileName, "") << c.what;
    EXPECT_STREQ(run.window->TitleBuffer.data(), "Untitled") << c.what;
    EXPECT_FALSE(doc.Modified) << c.what;
  }
}

TEST(NewDocument, ShowsItsSettingsWithTheBeatsInTheGapOfTheChoice) {
  Session run;
  NewDocument(*run.window);

  EXPECT_TRUE(run.ui.Shows("New - Settings"));
  EXPECT_TRUE(run.ui.Shows("Bar Lines"));
  EXPECT_TRUE(run.ui.Shows(kordex_test::UnmarkedRadio("None")));
  // The \x07 in the brackets marks the chosen button, so the row is found only if "Create every"
  // is the default.
  const int y = run.ui.FindRow(" (\x07) Create every ");
  ASSERT_GE(y, 0);
  const std::string row = run.ui.Row(y);
  EXPECT_NE(row.find("Create every  4"), std::string::npos) << row;
  EXPECT_NE(row.find("beats"), std::string::npos) << row;
}

TEST(NewDocument, BeatsOutOfRangeKeepTheDialogOpenWithTheRangeMessage) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;  // up to the first Enter
  };
  // Back clears the selected text and leaves the field empty. The last case shows that the number
  // is checked even when None makes no use of it.
  const Case cases[] = {
      {"17", {kb::Tab, kb::ForChar('1'), kb::ForChar('7'), kb::Enter}},
      {"empty", {kb::Tab, kb::Back, kb::Enter}},
      {"17 with None chosen", {kb::Up, kb::Tab, kb::ForChar('1'), kb::ForChar('7'), kb::Enter}},
  };
  for (const Case& c : cases) {
    Session run;
    for (uint16_t key : c.keys) run.ui.screen.PushKey(key);
    // Placed between the refused Enter and the Esc, while the message is up, so that EverShowed
    // can find it afterwards.
    run.ui.Pause();
    // The box goes, the field's text is selected: 2 replaces it.
    run.ui.Keys({kb::Esc, kb::ForChar('2'), kb::Enter});
    NewDocument(*run.window);

    EXPECT_TRUE(run.ui.EverShowed("Value not within range 1 to 16")) << c.what;
    EXPECT_FALSE(run.ui.EverShowed("\"Bar Lines\"")) << c.what << ": the field has no caption";
    // Session starts with Modified true and a cancel keeps it, so false means that New ran to its
    // end.
    EXPECT_FALSE(run.doc.Modified) << c.what << ": the corrected dialog went through";
    EXPECT_EQ(run.BarLineColumns().empty(), std::string(c.what).find("None") != std::string::npos)
        << c.what;
  }
}

TEST(NewDocument, CancelLeavesSongFileNameAndModifiedAlone) {
  // The second pass sends no Esc: the script runs out with the dialog open, which has to count as
  // a cancel too.
  for (bool by_esc : {true, false}) {
    Session run;
    run.ui.Keys({kb::Up, kb::Tab, kb::ForChar('3')});
    if (by_esc) run.ui.Keys({kb::Esc});
    NewDocument(*run.window);

    EXPECT_EQ(run.doc.Tempo, 90);
    EXPECT_EQ(run.doc.TrackCount, 2);
    EXPECT_EQ(run.doc.ColumnFlags[5], cfRepeatStart);
    EXPECT_EQ(run.doc.Title, "Old");
    EXPECT_EQ(run.doc.FileName, "/tmp/songs/OLD.KDX");
    EXPECT_TRUE(run.doc.Modified);
  }
}

}  // namespace
}  // namespace kordex_test
