// Undo and redo as the user meets them: Ctrl+Z and Ctrl+Y in the editor, the
// Edit menu items greyed while there is nothing to do, the saved state, and a
// long editing run taken back to the file it started from.
#include "app/undo_commands.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "document/model/track_editing.h"
#include "file_flow_fixture.h"
#include "files/kdx_format.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// Drives a whole editor through queued keys and commands and checks what undo and redo do to the
// song. Each test queues its keys first, lets Run work through them, then looks at the document,
// its encoded bytes, the Modified flag and whether cmUndo and cmRedo are enabled. Comparing
// encoded bytes catches any difference that reaches the file, not just the cell that was edited.
class UndoCommandsTest : public FileFlowTest {
 protected:
  void Run() { editor.Run(); }
};

TEST_F(UndoCommandsTest, CtrlZTakesBackAFretAndCtrlYPutsItBack) {
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  EXPECT_FALSE(TView::CommandEnabled(cmRedo));
  Type("5");
  Run();
  EXPECT_TRUE(Document().Modified);
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));

  Keys({kb::CtrlZ});
  Run();
  // Tracks and columns count from 1 but Fret from 0: Fret[5] is string 6, where a new song's
  // cursor types.
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretNone);
  EXPECT_FALSE(Document().Modified);
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  EXPECT_TRUE(TView::CommandEnabled(cmRedo));

  Keys({kb::CtrlY});
  Run();
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretBase + 5);
  EXPECT_TRUE(Document().Modified);
  EXPECT_FALSE(TView::CommandEnabled(cmRedo));
}

TEST_F(UndoCommandsTest, UndoOfInsertSpaceRestoresEveryColumnAndScrollsBack) {
  for (int c = 1; c <= ColumnLimit; ++c) PutFret(Document(), 1, c, 6, c % 25);
  // The frets went straight into the document, so the history restarts here, making the filled
  // song the unmodified state that undo returns to.
  Document().History.Reset(Document(), true);
  const Bytes before = EncodeDocument(Document());
  Keys({kb::Right, kb::Right, kb::CtrlIns});
  // Moving is no undo step: from column 3 the cursor goes to 203, yet one Ctrl+Z still takes back
  // the insert.
  for (int i = 0; i < 200; ++i) Keys({kb::Right});
  Keys({kb::CtrlZ});
  Run();
  EXPECT_EQ(EncodeDocument(Document()), before);
  EXPECT_EQ(Document().CurColumn, 3);
  EXPECT_LE(Document().LeftColumn, 3) << "the restored cursor is in sight";
  EXPECT_FALSE(Document().Modified);
}

TEST_F(UndoCommandsTest, TheEditMenuOffersUndoAndRedoAtItsTop) {
  editor.Screen().PushKey(0x1200);  // Alt+E
  Pause();
  Keys({kb::Esc});
  Run();
  const ScreenShot& menu = editor.Screen().Shots().back();
  const int undo = menu.RowOf("Undo");
  ASSERT_GE(undo, 0);
  // Row 0 is the menu bar and row 1 the box's upper edge.
  EXPECT_EQ(undo, 2) << "first item of the Edit menu";
  EXPECT_EQ(menu.RowOf("Redo"), undo + 1);
  EXPECT_GE(menu.RowOf("Ctrl+Z"), 0);
  EXPECT_GE(menu.RowOf("Ctrl+Y"), 0);
  EXPECT_TRUE(menu.Shows("Undo the last change"));
}

TEST_F(UndoCommandsTest, AHundredStepRunUndoneToTheStartSavesTheOpenedFileAgain) {
  PutFret(Document(), 1, 2, 3, 7);
  Document().Title = "Start";
  ASSERT_EQ(AddTrack(Document()).status, AddTrackStatus::Added);
  // Queued before the command, so that the dialog finds its input waiting.
  Type("ORIGIN.KDX");
  Keys({kb::Enter});
  RunCommand(cmSaveAs);
  const Bytes original = ReadBytes(Songs() + "ORIGIN.KDX");
  ASSERT_FALSE(original.empty());

  Type("ORIGIN.KDX");
  Keys({kb::Enter});
  RunCommand(cmOpen);
  Keys({kb::CtrlZ});
  Run();
  EXPECT_EQ(EncodeDocument(Document()), original) << "undo after Open does nothing";

  // A hundred changes: frets, effects, bar signs, space, text, tracks.
  const uint16_t run[] = {'1',      '2',    'h',      kb::Right, '|',     kb::CtrlIns,
                          'x',      kb::Up, '3',      kb::Del,   kb::Ins, kb::CtrlDel,
                          kb::PgDn, '9',    kb::PgUp, '-'};
  int changes = 0;
  for (int i = 0; changes < 100; ++i) {
    const uint16_t key = run[i % std::size(run)];
    Keys({key});
    // Moves are not counted: 12 of the 16 keys are, so eight passes give 96 and the ninth stops at
    // its '|'.
    if (key != kb::Right && key != kb::Up && key != kb::PgDn && key != kb::PgUp) ++changes;
  }
  RunCommand(cmAddTrack);
  Keys({kb::Enter});
  Run();
  EXPECT_NE(EncodeDocument(Document()), original);
  // At most 101 steps exist, the track included; the spare presses must do nothing.
  for (int i = 0; i < 110; ++i) Keys({kb::CtrlZ});
  Run();
  EXPECT_EQ(EncodeDocument(Document()), original);
  EXPECT_FALSE(Document().Modified);
  RunCommand(cmSave);
  EXPECT_EQ(ReadBytes(Songs() + "ORIGIN.KDX"), original);
}

TEST_F(UndoCommandsTest, CtrlYInsideAnInputLineDeletesTheLineAndRedoesNothing) {
  Type("5");
  Keys({kb::CtrlZ});
  Run();
  // A redo has to be pending, or a Ctrl+Y leaking out of the dialog would go unnoticed.
  ASSERT_TRUE(TView::CommandEnabled(cmRedo));
  Keys({kb::AltLetter('l')});  // Title / Comments
  Type("Song");
  Keys({kb::CtrlY, kb::Enter});
  Run();
  EXPECT_EQ(Document().Title, "");
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretNone) << "no redo from the dialog";
  // The title ended as it began, so OK recorded no step and the redo survives.
  EXPECT_TRUE(TView::CommandEnabled(cmRedo));

  // The dialog closed with OK is one step of its own.
  Keys({kb::AltLetter('l')});
  Type("Tune");
  Keys({kb::Enter});
  Run();
  ASSERT_EQ(Document().Title, "Tune");
  EXPECT_FALSE(TView::CommandEnabled(cmRedo)) << "a new change ends the redo";
  Keys({kb::CtrlZ});
  Run();
  EXPECT_EQ(Document().Title, "");
  EXPECT_FALSE(Document().Modified);
}

TEST_F(UndoCommandsTest, NewStartsAnEmptyHistory) {
  Type("7");
  Run();
  Pause();  // "has been modified!"
  // Answers the question about the unsaved fret with no.
  Type("n");
  Keys({kb::Enter});  // the New dialog
  RunCommand(cmNew);
  EXPECT_FALSE(Document().Modified);
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  Keys({kb::CtrlZ});
  Run();
  EXPECT_EQ(Document().CellAt(1, 1).Fret[5], kFretNone);
}

}  // namespace
}  // namespace kordex_test
