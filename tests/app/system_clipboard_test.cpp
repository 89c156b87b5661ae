// Copy puts the marked columns on the system clipboard once, as the text tab
// Export writes for them.
#include "app/system_clipboard.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "file_flow_fixture.h"
#include "files/text_export.h"

namespace kordex_test {
namespace {

class SystemClipboardTest : public FileFlowTest {
 protected:
  void Mark(int from, int to) {
    Document().CurColumn = static_cast<int16_t>(from);
    RunCommand(cmMarkToggle);
    Document().CurColumn = static_cast<int16_t>(to);
  }
};

TEST_F(SystemClipboardTest, CopySendsTheMarkedColumnsOfTheCurrentTrackAsTextTabOnce) {
  ASSERT_EQ(Document().InitTrackChecked(2, 4), Allocation::Done);
  Document().TrackCount = 2;
  PutFret(Document(), 2, 3, 6, 5);
  PutFret(Document(), 2, 4, 5, 7);
  PutFret(Document(), 2, 9, 1, 12);  // outside the mark
  PutFret(Document(), 1, 3, 1, 3);   // another track
  Document().CurTrack = 2;
  Document().Title = "Blues";
  Mark(5, 3);  // marked from right to left
  RunCommand(cmCopyNotes);

  ASSERT_EQ(editor.Screen().ClipboardTexts().size(), 1u);
  const std::string& text = editor.Screen().ClipboardTexts()[0];
  std::string exported = MarkedColumnsText(Document(), 3, 5);
  EXPECT_NE(exported.find("\r\n"), std::string::npos) << "the .TAB form keeps CR LF";
  std::erase(exported, '\r');
  EXPECT_EQ(text, exported) << "the clipboard's line ends are LF";
  EXPECT_TRUE(text.starts_with("Blues\n")) << text;
  EXPECT_NE(text.find("\nE :---|\n"), std::string::npos) << "track 1's fret stays out\n" << text;
  EXPECT_NE(text.find("\nA :--7|\nE :5--|\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("12"), std::string::npos) << text;
  EXPECT_EQ(Document().ClipLength, 3) << "the editor's own clipboard as before";
}

TEST_F(SystemClipboardTest, TheTextIsTheExportOfTheColumnsAsASongOfTheirOwn) {
  TabDocument song;
  song.InitTrack(1, 4, false);
  PutFret(song, 1, 1, 6, 5);
  PutFret(song, 1, 2, 4, 2);
  song.ColumnFlags[3] = cfBarLine;
  TabDocument alone;
  alone.InitTrack(1, 0, false);
  // The cells keep their column numbers because the compared range starts at column 1.
  alone.CellAt(1, 1) = song.CellAt(1, 1);
  alone.CellAt(1, 2) = song.CellAt(1, 2);
  alone.ColumnFlags[3] = cfBarLine;
  files::TExportSettings settings = files::DefaultExportSettings(false);
  settings.TrackChoice = 1;
  files::MemorySink sink;
  ASSERT_TRUE(files::RenderTextTablature(alone, settings, false, "", sink));
  EXPECT_EQ(MarkedColumnsText(song, 1, 3), sink.Text());
}

// ESC and BEL in the title and the text lines go to the clipboard as '?':
// pasted into a shell, they could end a bracketed paste early.
TEST_F(SystemClipboardTest, NoControlCharacterOfTheSongReachesTheClipboard) {
  Document().Title = "Riff\x1b[201~";
  Document().BlankTop[1] = true;
  PutFret(Document(), 1, 1, 6, 5);
  Document().CellAt(1, 1).TopLineChar = 0x07;
  Document().CellAt(1, 2).Effect[5] = 0x1b;
  PutFret(Document(), 1, 2, 6, 7);
  Mark(1, 2);
  RunCommand(cmCopyNotes);
  ASSERT_EQ(editor.Screen().ClipboardTexts().size(), 1u);
  const std::string& text = editor.Screen().ClipboardTexts()[0];
  EXPECT_TRUE(text.starts_with("Riff?[201~\n")) << text;
  std::string controls;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') continue;  // the clipboard's line ends
    if (static_cast<uint8_t>(text[i]) < 0x20 || text[i] == 0x7f) {
      controls += std::to_string(static_cast<uint8_t>(text[i])) + " ";
    }
  }
  EXPECT_EQ(controls, "") << text;
  EXPECT_NE(text.find("?7"), std::string::npos) << text;
}

TEST_F(SystemClipboardTest, ARefusedCopySendsNothing) {
  Mark(1, 1 + ClipboardColumns);
  RunCommand(cmCopyNotes);  // the error box, closed by the end of the script
  EXPECT_TRUE(Document().Marking);
  EXPECT_TRUE(editor.Screen().ClipboardTexts().empty());
}

}  // namespace
}  // namespace kordex_test
