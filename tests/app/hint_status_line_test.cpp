// The status line's three item sets, chosen by help context, and what the
// running program shows: six items in the tablature window, only Exit in a
// dialog.
#include "app/hint_status_line.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "framework/theme.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// The part of a status item that the tests compare; the defaulted == lets EXPECT_EQ compare whole
// vectors, order included.
struct ItemView {
  std::string text;
  uint16_t command;
  bool operator==(const ItemView&) const = default;
};

// Returns the items of the first set whose range holds help_ctx, or an empty list if none does. It
// also checks on the way that no item in that set has a key code of its own.
std::vector<ItemView> ItemsFor(THintStatusLine& line, uint16_t help_ctx) {
  for (const TStatusDef& def : line.defs) {
    // Both ends belong to the range, so a context equal to min or max still selects the set.
    if (help_ctx < def.min || help_ctx > def.max) continue;
    std::vector<ItemView> items;
    for (const TStatusItem& item : def.items) {
      EXPECT_EQ(item.keyCode, 0) << item.text << ": the keys work through the menu hot keys";
      items.push_back({item.text, item.command});
    }
    return items;
  }
  return {};
}

TEST(HintStatusLine, ItemSetsFollowTheHelpContextRanges) {
  // The rectangle's right and bottom edges are exclusive: row 24 alone, columns 0 to 79.
  THintStatusLine line(TRect(0, 24, 80, 25));
  const std::vector<ItemView> dragging = {{"~\x18\x19\x1B\x1A~ Move", 0},
                                          {"~Shift+\x18\x19\x1B\x1A~ Resize", 0},
                                          {"~\x11\xC4\xD9~ Done", 0},
                                          {"~Esc~ Cancel", 0}};
  const std::vector<ItemView> exit_only = {{"~Alt+X~ Exit", cmExit}};
  const std::vector<ItemView> window = {{"~Alt+X~ Exit", cmExit},
                                        {"~F3~ Open", cmOpen},
                                        {"~F2~ Save", cmSave},
                                        {"~F5~ Play", cmPlay},
                                        {"~F6~ Play all tracks", cmPlayAll},
                                        {"~F8~ Stop", cmStop}};
  struct Case {
    uint16_t help_ctx;
    const std::vector<ItemView>* items;
  };
  // The contexts include both ends of the tablature range and the last menu context, where a range
  // set one too short would show.
  for (const Case& c : {Case{hcDragging, &dragging}, Case{hcNoContext, &exit_only},
                        Case{hcNew, &exit_only}, Case{hcLastOfMenus, &exit_only},
                        Case{hcTablature, &window}, Case{hcLastOfTablature, &window}}) {
    EXPECT_EQ(ItemsFor(line, c.help_ctx), *c.items) << c.help_ctx;
  }
  EXPECT_TRUE(ItemsFor(line, 0xF000).empty()) << "no set between hcLastOfMenus and hcTablature";
}

TEST(HintStatusLine, HintsComeFromTheHintTable) {
  THintStatusLine line(TRect(0, 24, 80, 25));
  EXPECT_EQ(line.Hint(hcNew), "Create a new file");
  // Hint() is given a command number here instead of a help context, and must still find the Exit
  // item's text.
  EXPECT_EQ(line.Hint(cmExit), "Exit Kordex");
  EXPECT_EQ(line.Hint(hcTablature), "");
}

TEST(HintStatusLineScreen, SixItemsInTheWindowAndOnlyExitInADialog) {
  HeadlessApp k;
  // The line is already drawn before the first Run().
  EXPECT_EQ(k.Row(24),
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help");
  const uint8_t grey = ThemeAttr(WindowPalette::Blue, ThemeColor::StatusDisabled);
  const uint8_t normal = ThemeAttr(WindowPalette::Blue, ThemeColor::StatusNormal);
  const std::string row = k.Screen().RowBytes(24);
  // The offset found in row serves as the screen column, which needs one byte per cell; that is
  // why RowBytes() is used. Here Stop starts at column 63.
  EXPECT_EQ(k.Screen().AttrAt(static_cast<int>(row.find("Stop")), 24), grey) << "Stop is grey";
  // Searching for "Play all" reaches the F6 item at column 43; "Play" alone would stop at the F5
  // item before it.
  EXPECT_EQ(k.Screen().AttrAt(static_cast<int>(row.find("Play all")), 24), normal);

  k.Screen().PushKey(kb::AltM);  // the Tempo dialog
  k.Screen().Pause();
  k.Run();
  // The expected text is the whole row, so this also proves that the other items, F1 Help among
  // them, are gone while the dialog is open.
  EXPECT_EQ(k.Screen().Shot(0).Row(24), " Alt+X Exit");
  EXPECT_EQ(k.Row(24),
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help")
      << "back in the window after the dialog";
}

// "F1 Help" ends at the right edge, F1 in the shortcut colour,
// and a click on it opens the Help window; a dialog's line has no such item.
TEST(HintStatusLineScreen, F1HelpStandsAtTheRightEndAndAClickOpensTheHelp) {
  HeadlessApp k;
  const std::string row = k.Row(24);
  // Row() leaves off trailing blanks, as the short row expected in a dialog shows, so a length of
  // 80 means that the last column is filled and ends_with() really tests the right edge.
  ASSERT_EQ(row.size(), 80u) << row;
  EXPECT_TRUE(row.ends_with("F1 Help")) << row;
  const uint8_t hot = ThemeAttr(WindowPalette::Blue, ThemeColor::StatusShortcut);
  const uint8_t normal = ThemeAttr(WindowPalette::Blue, ThemeColor::StatusNormal);
  // "F1 Help" has 7 characters and so fills columns 73 to 79: the F is at 80 - 7 = 73 and the H at
  // 76, which is also where the click lands.
  EXPECT_EQ(k.Screen().AttrAt(73, 24), hot);
  EXPECT_EQ(k.Screen().AttrAt(76, 24), normal);

  k.Screen().PushClick(76, 24);
  k.Screen().Pause();
  k.Screen().PushKey(kb::Esc);
  k.Screen().Pause();
  k.Run();
  EXPECT_TRUE(k.Screen().Shot(0).Shows(" Help ")) << "the click opened the help";
  EXPECT_EQ(k.Screen().Shot(0).Row(24), " Alt+X Exit") << "not in the Help dialog's line";
  EXPECT_FALSE(k.Screen().Shot(1).Shows(" Help "));
}

}  // namespace
}  // namespace kordex_test
