// Menu bar and boxes: opening with Alt+letter and the mouse, moving the
// highlight, help contexts and hints, hot keys, greyed items, submenus.
#include "framework/menu_bar.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

// Plays scripted keys and mouse events into the test application, then checks what the menus drew
// and which commands came out. Each test queues its whole script first, with a Pause wherever a
// screen should be kept, and RunScript then works through it. The checks follow: Shot(n) is the
// screen at the n-th pause, counted from 0, Image is the screen after the script has ended, and
// app.commands lists the commands in the order they were given.
constexpr uint8_t kNormal = 0x70;
// In these text attributes the high hex digit is the background and the low one the foreground.
constexpr uint8_t kLit = 0x20;
constexpr uint8_t kGrey = 0x78;
// Combines the background of kLit with the foreground of kGrey.
constexpr uint8_t kLitGrey = 0x28;
constexpr uint8_t kHot = 0x74;

class MenuTest : public testing::Test {
 protected:
  ScriptedBackend fake;
  TestApp app{&fake};

  // Row 24 is the status line, where the hint for the highlighted item appears after the fixed
  // entries.
  std::string StatusAt(size_t pause) { return Pic(fake.Shot(pause).image, 24); }
};

TEST_F(MenuTest, AltLetterOpensTheTitlesBoxWithTheFirstItemLit) {
  fake.PushKey(kb::AltF);
  fake.Pause();
  RunScript(app, fake);
  const platform::ScreenImage& s = fake.Shot(0).image;
  EXPECT_EQ(Pic(s, 0), "  File  Edit  Play");
  // Pic takes the row first, then the starting column and width, while AttrAt takes the column
  // before the row.
  EXPECT_EQ(Pic(s, 1, 1, 17), "┌───────────────┐");
  EXPECT_EQ(Pic(s, 2, 1, 17), "│ New           │");
  EXPECT_EQ(Pic(s, 3, 1, 17), "│ Save      F2  │");
  EXPECT_EQ(Pic(s, 4, 1, 17), "├───────────────┤");
  EXPECT_EQ(Pic(s, 5, 1, 17), "│ Exit   Alt+X  │");
  EXPECT_EQ(Pic(s, 6, 1, 17), "└───────────────┘");
  // The titles start at columns 2, 8 and 14, so columns 3, 9 and 15 used throughout fall inside
  // File, Edit and Play.
  EXPECT_EQ(AttrAt(s, 3, 0), kLit) << "the open title is lit";
  EXPECT_EQ(AttrAt(s, 9, 0), kNormal);
  EXPECT_EQ(AttrAt(s, 5, 2), kLit) << "first item lit";
  EXPECT_EQ(AttrAt(s, 3, 3), kHot) << "hot letter S of Save";
  EXPECT_EQ(AttrAt(s, 5, 3), kNormal);
  // The box covers columns 1 to 17, so 18 is the first column outside it.
  EXPECT_EQ(AttrAt(s, 18, 2), 0x08) << "shadow to the right";
  EXPECT_EQ(StatusAt(0), " Alt+X Exit │ Create a new file");
  EXPECT_EQ(Pic(fake.Image(), 1, 1, 17), "░░░░░░░░░░░░░░░░░") << "closed at the end of input";
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, UpDownSkipSeparatorsAndTheHintFollowsTheHighlight) {
  fake.PushKey(kb::AltF);
  fake.PushKey(kb::Down);
  fake.PushKey(kb::Down);  // over the separator to Exit
  fake.Pause();
  fake.PushKey(kb::Down);  // wraps to New
  fake.Pause();
  fake.PushKey(kb::Up);  // wraps to Exit
  fake.PushKey(kb::Enter);
  RunScript(app, fake);
  // Exit is on row 5: New is on 2, Save on 3 and the separator on 4.
  EXPECT_EQ(AttrAt(fake.Shot(0).image, 5, 5), kLit);
  EXPECT_EQ(StatusAt(0), " Alt+X Exit │ Exit the program");
  EXPECT_EQ(AttrAt(fake.Shot(1).image, 5, 2), kLit);
  EXPECT_EQ(StatusAt(1), " Alt+X Exit │ Create a new file");
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmExit}));
}

TEST_F(MenuTest, AnItemWithoutHelpContextShowsItsMenusHint) {
  fake.PushKey(kb::AltE);
  fake.PushKey(kb::Down);  // Hammer, help context 0
  fake.Pause();
  RunScript(app, fake);
  // Help context 0 gives the item no hint of its own, so the hint of the Edit menu stays.
  EXPECT_EQ(StatusAt(0), " Alt+X Exit │ Effect commands");
}

TEST_F(MenuTest, LeftAndRightMoveBetweenTitlesAndEscClosesOneLevel) {
  fake.PushKey(kb::AltF);
  fake.PushKey(kb::Right);
  fake.Pause();  // 0: Edit open
  fake.PushKey(kb::Left);
  // The first Left goes from Edit to File, and the second wraps around to Play.
  fake.PushKey(kb::Left);
  fake.Pause();  // 1: wrapped to Play
  fake.PushKey(kb::Esc);
  fake.Pause();  // 2: box closed, Play still lit
  fake.PushKey(kb::Esc);
  fake.Pause();  // 3: all closed
  RunScript(app, fake);
  EXPECT_EQ(Pic(fake.Shot(0).image, 2, 7, 6), "│ Mark");
  EXPECT_EQ(Pic(fake.Shot(1).image, 2, 13, 6), "│ Play");
  // The desktop pattern is back where the box stood, while the title is still lit: Esc has closed
  // the box but not left the menu bar.
  EXPECT_EQ(Pic(fake.Shot(2).image, 2, 13, 6), "░░░░░░");
  EXPECT_EQ(AttrAt(fake.Shot(2).image, 15, 0), kLit);
  EXPECT_EQ(StatusAt(2), " Alt+X Exit") << "the Play title has no hint";
  EXPECT_EQ(AttrAt(fake.Shot(3).image, 15, 0), kNormal);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, HotKeysWorkWithTheMenuClosedAndOpen) {
  fake.PushKey(kb::F2);
  fake.PushKey(kb::AltE);
  fake.PushKey(kb::AltX);  // Exit's hot key, from inside the Edit box
  fake.PushKey(kb::F8);
  RunScript(app, fake);
  // F8 still gives its command after Exit, because the test application records cmExit and carries
  // on. The order also shows that the hot key closed the Edit box before F8 was read.
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmSave, cmExit, cmStop}));
  EXPECT_EQ(AttrAt(fake.Image(), 9, 0), kNormal) << "menus closed again";
}

TEST_F(MenuTest, F10IsAnOrdinaryHotKeyAndOpensNoMenu) {
  fake.PushKey(kb::F10);
  fake.Pause();
  RunScript(app, fake);
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmMark}));
  const platform::ScreenImage& s = fake.Shot(0).image;
  // Twenty columns cover all three titles, so this shows that none of them is lit.
  for (int x = 0; x < 20; ++x) EXPECT_NE(AttrAt(s, x, 0), kLit) << x;
  EXPECT_EQ(Pic(s, 1, 0, 20), "░░░░░░░░░░░░░░░░░░░░");
}

TEST_F(MenuTest, DisabledItemsAreGreyAndCannotBeChosenByAnyWay) {
  // Disabling works on the command, not on a menu item, so it blocks the hot key and the box entry
  // alike.
  TView::DisableCommand(cmPlay);
  fake.PushKey(kb::F5);  // hot key of the disabled item: ignored
  fake.PushKey(kb::AltP);
  fake.Pause();             // Play lit but grey
  fake.PushKey(kb::Enter);  // refused: the box stays open
  fake.PushKey(kb::Down);
  fake.Pause();
  fake.PushKey(kb::AltP);  // Alt+P inside the box: the Play item's letter
  // One Esc for the box and one for the title. Both are needed because the refused choices left
  // the menu open.
  fake.PushKey(kb::Esc);
  fake.PushKey(kb::Esc);
  RunScript(app, fake);
  const platform::ScreenImage& s0 = fake.Shot(0).image;
  EXPECT_EQ(AttrAt(s0, 16, 2), kLitGrey);
  // Column 15 holds the P, which would show the hot letter colour if the item were enabled.
  EXPECT_EQ(AttrAt(s0, 15, 2), kLitGrey) << "no hot letter on a grey item";
  EXPECT_EQ(AttrAt(s0, 16, 3), kNormal);
  const platform::ScreenImage& s1 = fake.Shot(1).image;
  EXPECT_EQ(Pic(s1, 2, 13, 6), "│ Play") << "still open after Enter";
  // The highlight has moved down to row 3, so the Play row is grey on the normal background.
  EXPECT_EQ(AttrAt(s1, 16, 2), kGrey);
  EXPECT_EQ(AttrAt(s1, 16, 3), kLit);
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, PlainLetterChoosesInsideAnOpenBox) {
  fake.PushKey(kb::AltF);
  fake.PushText("x");
  RunScript(app, fake);
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmExit}));
}

TEST_F(MenuTest, SubmenuOpensBesideItsItemAndShowsItsHint) {
  fake.PushKey(kb::AltE);
  // Up from the first item wraps to the last, which is the one with the submenu.
  fake.PushKey(kb::Up);  // Track effect (wrapping from Mark)
  fake.PushKey(kb::Enter);
  fake.Pause();
  fake.PushKey(kb::Esc);  // closes the submenu only
  fake.Pause();
  // Esc left the Edit box open with Track effect still highlighted, so Right acts on the submenu
  // here instead of moving to the Play title.
  fake.PushKey(kb::Right);  // opens it again
  fake.PushKey(kb::Enter);
  RunScript(app, fake);
  const platform::ScreenImage& s = fake.Shot(0).image;
  // The submenu starts at column 26 and covers the last two columns of its parent, whose frame
  // shows again at column 27 once the submenu is closed.
  EXPECT_EQ(Pic(s, 4, 7, 37), "│ Track effect   ► ┌────────────────┐");
  EXPECT_EQ(Pic(s, 5, 26, 18), "│ Deep   Ctrl+D  │");
  EXPECT_EQ(StatusAt(0), " Alt+X Exit │ Deep item");
  EXPECT_EQ(StatusAt(1), " Alt+X Exit │ Track effects");
  EXPECT_EQ(Pic(fake.Shot(1).image, 4, 7, 21), "│ Track effect   ►  │");
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmDeep}));
}

TEST_F(MenuTest, MouseOpensATitleAndChoosesAnItem) {
  fake.PushClick(9, 0);  // "Edit"
  fake.Pause();
  fake.PushClick(10, 2);  // "Mark"
  RunScript(app, fake);
  EXPECT_EQ(Pic(fake.Shot(0).image, 2, 7, 6), "│ Mark");
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmMark}));
}

TEST_F(MenuTest, DraggingFromATitleIntoTheBoxChoosesOnRelease) {
  // A single press does everything: it opens the box, the moves carry the highlight, and the
  // release chooses. Crossing the frame on row 1, where there is no item, must not end the drag.
  fake.PushMouseDown(3, 0);
  fake.PushMouseMove(3, 1);  // the box's top frame
  fake.PushMouseMove(4, 5);
  fake.PushMouseUp(4, 5);  // Exit
  RunScript(app, fake);
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmExit}));
}

TEST_F(MenuTest, ClickingOutsideClosesTheMenuAndAnotherTitleSwitches) {
  // A press and release on the title leaves the box open, so the next click finds a menu to switch
  // from.
  fake.PushClick(3, 0);
  fake.PushClick(15, 0);  // Play
  fake.Pause();
  fake.PushClick(60, 15);  // the desktop
  fake.Pause();
  RunScript(app, fake);
  EXPECT_EQ(Pic(fake.Shot(0).image, 2, 13, 6), "│ Play");
  // The area of the File box shows the desktop again, so switching has closed the first box and
  // not just opened a second.
  EXPECT_EQ(Pic(fake.Shot(0).image, 2, 1, 6), "░░░░░░");
  EXPECT_EQ(Pic(fake.Shot(1).image, 2, 13, 6), "░░░░░░");
  EXPECT_TRUE(app.commands.empty());
}

TEST_F(MenuTest, ClickingTheOpenTitleAgainClosesTheMenu) {
  fake.PushClick(3, 0);
  fake.Pause();
  fake.PushClick(3, 0);
  fake.Pause();
  RunScript(app, fake);
  EXPECT_EQ(Pic(fake.Shot(0).image, 2, 1, 6), "│ New");
  EXPECT_EQ(Pic(fake.Shot(1).image, 2, 1, 6), "░░░░░░");
  // The title is no longer lit either, so this click leaves the menu bar completely, unlike a
  // single Esc, which closes only the box.
  EXPECT_EQ(AttrAt(fake.Shot(1).image, 3, 0), kNormal);
}

}  // namespace
}  // namespace kordex_test
