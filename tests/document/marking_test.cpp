// Mark, Copy and Paste as the application's command handler runs them: the
// highlighted range on screen, the clipboard limits and which of the two
// commands is enabled afterwards.
#include "document/marking.h"

#include <gtest/gtest.h>

#include "tablature_view_fixture.h"

namespace kordex_test {
namespace {

constexpr uint8_t kMarked = 0x3F;
constexpr int kString6 = kUpperString0 + 6;

bool CopyEnabled() {
  return TView::CommandEnabled(kCopyNotesCommand);
}
bool PasteEnabled() {
  return TView::CommandEnabled(kPasteNotesCommand);
}

class Marking : public TabScreen {
 protected:
  void Mark() {
    MarkToggle(*view_);
    program_.RunUntilQueueEmpty();
  }
  void Copy() {
    CopyNotes(*view_);
    program_.RunUntilQueueEmpty();
  }
  void Paste() {
    PasteNotes(*view_);
    program_.RunUntilQueueEmpty();
  }
  // Which of the screen cells x .. x + count - 1 on string 6 are marked.
  std::string MarkedCells(int x, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) out += Attr(x + i, kString6) == kMarked ? 'M' : '.';
    return out;
  }
};

TEST_F(Marking, AMarkFollowsTheCursorAndOnlyItEnablesCopy) {
  EXPECT_FALSE(CopyEnabled());
  Keys({kb::Right});
  Mark();
  EXPECT_TRUE(CopyEnabled());
  Keys({kb::Right, kb::Right});
  EXPECT_EQ(MarkedCells(kFirstColumnX, 5), ".MMM.");
  Mark();
  EXPECT_FALSE(CopyEnabled());
  EXPECT_FALSE(PasteEnabled());
  EXPECT_EQ(MarkedCells(kFirstColumnX, 5), ".....");
  EXPECT_EQ(doc_.ClipLength, 0);
}

TEST_F(Marking, CopyTakesTheRangeInEitherOrderAndEnablesPaste) {
  for (int c = 1; c <= 12; ++c) doc_.CellAt(1, c).Fret[5] = static_cast<uint8_t>(kFretBase + c);
  doc_.CurColumn = 10;
  Mark();
  doc_.CurColumn = 3;
  Copy();
  EXPECT_EQ(doc_.ClipLength, 8);
  EXPECT_EQ((*doc_.Clipboard)[0].Fret[5], kFretBase + 3);
  EXPECT_EQ((*doc_.Clipboard)[7].Fret[5], kFretBase + 10);
  EXPECT_FALSE(doc_.Marking);
  EXPECT_FALSE(CopyEnabled());
  EXPECT_TRUE(PasteEnabled());
  EXPECT_EQ(MarkedCells(kFirstColumnX, 12), "............");
}

TEST_F(Marking, TheClipboardHoldsAtMostTwoThousandColumns) {
  struct {
    int last_column;
    bool copied;
  } const cases[] = {{2000, true}, {2001, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_column);
    doc_.Marking = false;
    doc_.ClipLength = 0;
    TView::DisableCommands({kCopyNotesCommand, kPasteNotesCommand});
    doc_.CurColumn = 1;
    Mark();
    doc_.CurColumn = static_cast<int16_t>(c.last_column);
    CopyNotes(*view_);  // a refusal shows its box; the empty input queue closes it
    const bool box_shown = backend_.ScreenText().find("Selected area is too") != std::string::npos;
    program_.RunUntilQueueEmpty();
    EXPECT_EQ(box_shown, !c.copied);
    EXPECT_EQ(doc_.ClipLength, c.copied ? 2000 : 0);
    EXPECT_EQ(doc_.Marking, !c.copied);
    EXPECT_EQ(CopyEnabled(), !c.copied);
    EXPECT_EQ(PasteEnabled(), c.copied);
  }
}

TEST_F(Marking, PasteNearTheEndIsCutAndShowsWhatItWroteUntilTheNextMove) {
  for (int c = 1; c <= 16; ++c) doc_.CellAt(1, c).Fret[5] = kFretBase + 7;
  Mark();
  doc_.CurColumn = 16;
  Copy();
  doc_.LeftColumn = 3985;
  doc_.CurColumn = 3990;
  Redraw();
  Paste();
  EXPECT_EQ(doc_.CurColumn, 3990);
  EXPECT_EQ(doc_.CellAt(1, 4000).Fret[5], kFretBase + 7);
  EXPECT_EQ(doc_.CellAt(1, 3989).Fret[5], 0);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_FALSE(doc_.Marking);
  EXPECT_FALSE(CopyEnabled());
  EXPECT_TRUE(PasteEnabled());

  // Columns 3985..4000 stand at x = 3..18 (no bar line in between); the bar
  // line after 4000 at x = 19.
  const std::string pasted = ".....MMMMMMMMMMM";
  EXPECT_EQ(MarkedCells(kFirstColumnX, 16), pasted);
  program_.Invalidate();  // a redraw of the whole screen keeps the highlight
  program_.RunUntilQueueEmpty();
  EXPECT_EQ(MarkedCells(kFirstColumnX, 16), pasted);
  Keys({kb::Right});
  EXPECT_EQ(MarkedCells(kFirstColumnX, 16), "................");
}

}  // namespace
}  // namespace kordex_test
