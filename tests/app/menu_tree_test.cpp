// The menu tree's promises (a key label names a key that does the item, no
// command on two items), and the menus as they appear on the screen: the
// title row, a pull-down with its key labels, the highlight with its hint,
// the submenu, greyed items and hot keys.
#include "app/menu_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/command_keys.h"
#include "app/commands.h"
#include "framework/theme.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// Calls visit for every item of menu and of its submenus.
template <typename Visit>
void ForEachItem(const TMenu& menu, Visit visit) {
  for (const TMenuItem& item : menu.items) {
    visit(item);
    if (item.subMenu) ForEachItem(*item.subMenu, visit);
  }
}

// The key a label names: "F3", "Alt+X", "Ctrl+Z"; 0 for any other label.
uint16_t HotKeyNamed(std::string_view label) {
  if (label.size() >= 2 && label[0] == 'F' &&
      label.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    const int n = std::stoi(std::string(label.substr(1)));
    return static_cast<uint16_t>(kb::F1 + ((n - 1) << 8));
  }
  if (label.size() == 5 && label.starts_with("Alt+")) return kb::AltLetter(label[4]);
  if (label.size() == 6 && label.starts_with("Ctrl+")) return kb::CtrlLetter(label[5]);
  if (label == "Ctrl+Up") return kb::CtrlUp;
  if (label == "Ctrl+Down") return kb::CtrlDown;
  return kb::NoKey;
}

// The item's name as the box shows it, without the hot letter's marks.
std::string Shown(std::string_view name) {
  std::string shown;
  for (char c : name) {
    if (c != '~') shown += c;
  }
  return shown;
}

char HotLetter(std::string_view name) {
  return name[name.find('~') + 1];
}

// A label at an item's right is a promise: with a hot key, it names that key;
// without, it is a key the editor takes itself (the item sends it that key).
TEST(MenuTree, EveryKeyLabelNamesAKeyThatDoesTheItem) {
  int labelled = 0;
  ForEachItem(*BuildMenuTree(), [&](const TMenuItem& item) {
    if (item.keyCode != kb::NoKey) {
      EXPECT_EQ(HotKeyNamed(item.keyLabel), item.keyCode) << item.name << ": " << item.keyLabel;
    } else if (!item.keyLabel.empty()) {
      EXPECT_TRUE(ForwardedKeyFor(item.command).has_value())
          << item.name << " shows " << item.keyLabel << ", a key the editor does not take";
    }
    labelled += item.keyLabel.empty() ? 0 : 1;
  });
  EXPECT_GT(labelled, 0);
}

// Each command is chosen from one place, and each hot key chooses one item.
TEST(MenuTree, NoCommandOrHotKeyBelongsToTwoItems) {
  std::set<uint16_t> commands;
  std::set<uint16_t> keys;
  ForEachItem(*BuildMenuTree(), [&](const TMenuItem& item) {
    if (item.command != 0) {
      EXPECT_TRUE(commands.insert(item.command).second) << item.name;
    }
    if (item.keyCode != kb::NoKey) {
      EXPECT_TRUE(keys.insert(item.keyCode).second) << item.name;
    }
  });
}

// The menus on the screen of a running Kordex.
class MenuScreenTest : public testing::Test {
 protected:
  // Must stay declared before screen, which is bound to a part of it; members are initialised in
  // the order of their declaration.
  HeadlessApp k;
  ScriptedBackend& screen = k.Screen();

  // The four colours are looked up in the theme rather than written as numbers, so a change to the
  // palette does not break these tests as long as the menu keeps its roles.
  const uint8_t menu_normal = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuNormal);
  const uint8_t menu_hot = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuShortcut);
  const uint8_t menu_lit = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuSelected);
  const uint8_t menu_grey = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuDisabled);
};

TEST_F(MenuScreenTest, TheTitleRowShowsTheSixMenusWithTheirHotLetters) {
  EXPECT_EQ(k.Row(0), "  File  Edit  Move  Effect  Track  Play");
  // Text of the same row, used only to name the letter in a failure message.
  const std::string row = screen.RowText(0);
  // The columns follow from the row above: two blanks, then "File" at 2, "Edit" at 8, "Move" at
  // 14, "Effect" at 20, "Track" at 28 and "Play" at 35. Move and Effect have their hot letter
  // inside the word, at 14 + 1 = 15 and 20 + 4 = 24.
  for (int x : {2, 8, 15, 24, 28, 35}) {  // F, E, o, c, T, P
    EXPECT_EQ(screen.AttrAt(x, 0), menu_hot) << "hot letter at " << x << ": " << row[x];
  }
  // One ordinary letter from each title, among them the M at 14 and the E at 20, which are
  // capitals but not hot letters.
  for (int x : {3, 9, 14, 20, 29, 36}) EXPECT_EQ(screen.AttrAt(x, 0), menu_normal) << x;
}

TEST_F(MenuScreenTest, AltFShowsEveryFileItemAndTheHighlightCarriesTheHint) {
  screen.PushKey(kb::AltF);
  screen.Pause();  // 0: New lit
  screen.PushKey(kb::Up);
  screen.Pause();  // 1: wrapped to Exit
  screen.PushKey(kb::Down);
  screen.PushKey(kb::Down);
  screen.Pause();  // 2: Open
  screen.PushKey(kb::Esc);
  screen.Pause();  // 3: box closed, title still lit
  screen.PushKey(kb::Esc);
  screen.Pause();  // 4: menu bar left
  k.Run();

  const ScreenShot& open = screen.Shot(0);
  const std::vector<std::string> box = {
      "┌──────────────────────┐", "│ New                  │", "│ Open...          F3  │",
      "│ Save             F2  │", "│ Save as...           │", "├──────────────────────┤",
      "│ Export...            │", "│ Print...             │", "│ Export MIDI...       │",
      "│ Export MusicXML...   │", "├──────────────────────┤", "│ Configuration...     │",
      "├──────────────────────┤", "│ DOS shell            │", "├──────────────────────┤",
      "│ Exit          Alt+X  │", "└──────────────────────┘"};
  for (size_t i = 0; i < box.size(); ++i) {
    const std::string& row = open.rows[1 + i];
    EXPECT_EQ(row.substr(row.find(box[i].substr(0, 3))).substr(0, box[i].size()), box[i])
        << "box row " << i;
  }
  EXPECT_EQ(open.AttrAt(4, 2), menu_lit) << "New is lit";
  EXPECT_EQ(open.Row(24), " Alt+X Exit │ Create a new file");
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Exit Kordex");
  EXPECT_EQ(screen.Shot(1).AttrAt(3, 16), menu_lit) << "Exit is lit";
  EXPECT_EQ(screen.Shot(2).Row(24), " Alt+X Exit │ Open an existing tablature file");
  EXPECT_FALSE(screen.Shot(3).Shows("Configuration...")) << "Esc closed the box";
  EXPECT_EQ(screen.Shot(3).Row(24), " Alt+X Exit │ File management commands");
  EXPECT_EQ(screen.Shot(4).Row(24),
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help");
}

TEST_F(MenuScreenTest, EffectItemsShowTheEffectMenusHint) {
  screen.PushKey(kb::AltC);
  screen.Pause();  // 0: Hammer on
  // Seven steps down from Hammer on: Pull off, Slide up, Slide down, Bend up, Bend, Release bend,
  // Vibrato.
  for (int i = 0; i < 7; ++i) screen.PushKey(kb::Down);
  screen.Pause();  // 1: Vibrato
  k.Run();
  // The item's own context is hcNoContext, so the line keeps the hint of the Effect title. Shot 1
  // expects the same text further down the list.
  EXPECT_EQ(screen.Shot(0).Row(24), " Alt+X Exit │ Insert an effect where the cursor is");
  EXPECT_TRUE(screen.Shot(1).Shows("│ Vibrato"));
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Insert an effect where the cursor is");
}

TEST_F(MenuScreenTest, TheTrackEffectSubmenuOpensFromTheTrackMenu) {
  screen.PushKey(kb::AltT);
  // The c is the hot letter of Track Effect, so typing it in the open Track menu opens the submenu
  // directly.
  screen.PushText("c");
  screen.Pause();  // 0: submenu open, Stroke down lit
  screen.PushKey(kb::Esc);
  screen.Pause();  // 1: back in the Track menu, Track Effect lit
  k.Run();
  const ScreenShot& sub = screen.Shot(0);
  const int stroke = sub.RowOf("Stroke down (default)");
  // Row 0 is the title row, so a submenu entry has to be found below it; the column lookups that
  // follow need a valid row.
  ASSERT_GT(stroke, 0);
  // The key label belongs on the same row, to the right of the name.
  EXPECT_GT(sub.ColumnOf("Ctrl+D", stroke), sub.ColumnOf("Stroke down (default)", stroke));
  EXPECT_EQ(sub.RowOf("Clear effect"), sub.RowOf("Ctrl+Bksp"));
  // One column past the S, on a plain letter; the hot letter of this entry is the d of "down".
  EXPECT_EQ(sub.AttrAt(sub.ColumnOf("Stroke", stroke) + 1, stroke), menu_lit);
  EXPECT_EQ(sub.Row(24),
            " Alt+X Exit │ All notes after this effect will be stroked downwards when "
            "played");
  // A single Esc closes the submenu alone. The Track menu stays open with Track Effect lit, and
  // its hint returns on the next line.
  EXPECT_FALSE(screen.Shot(1).Shows("Stroke down"));
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Insert a track effect");
}

TEST_F(MenuScreenTest, PlayItemShowsThePlayHintAndStopIsGrey) {
  screen.PushKey(kb::AltP);
  screen.Pause();
  k.Run();
  const ScreenShot& s = screen.Shot(0);
  EXPECT_EQ(s.Row(24), " Alt+X Exit │ Play the current track starting at the cursor");
  const int stop_row = s.RowOf("Stop ");
  ASSERT_GT(stop_row, 0);
  // The column is that of the S, the hot letter of Stop, so this also shows that a disabled item
  // loses its hot letter colour.
  EXPECT_EQ(s.AttrAt(s.ColumnOf("Stop ", stop_row), stop_row), menu_grey);
  const int play_row = s.RowOf("Play all tracks");
  // Play all tracks sits in the same box and can be used, which shows that the grey belongs to
  // Stop and not to the whole menu.
  EXPECT_NE(s.AttrAt(s.ColumnOf("Play all tracks", play_row) + 1, play_row), menu_grey);
}

TEST_F(MenuScreenTest, EditRedoCopyAndPasteAreGreyAtStart) {
  screen.PushKey(kb::AltE);
  screen.Pause();
  k.Run();
  const ScreenShot& s = screen.Shot(0);
  // Nothing has been undone and nothing copied yet, so these three have nothing to work on.
  for (const char* item : {"Redo", "Copy", "Paste"}) {
    const int y = s.RowOf(item);
    ASSERT_GT(y, 0) << item;
    // One column in from the start is a plain letter for all three: the e of Redo, the o of Copy
    // and the a of Paste.
    EXPECT_EQ(s.AttrAt(s.ColumnOf(item, y) + 1, y), menu_grey) << item;
  }
  // A counterexample from the same menu: an item that is always of use keeps the normal colour.
  const int bar = s.RowOf("Create bar line");
  EXPECT_EQ(s.AttrAt(s.ColumnOf("Create bar line", bar) + 1, bar), menu_normal);
}

// Transpose and Insert chord name end the Edit menu in a group of their own;
// Retune keeping the notes stands right below Tuning.
TEST_F(MenuScreenTest, TheMusicItemsStandBelowTheItemsTheyFollow) {
  screen.PushKey(kb::AltE);
  screen.Pause();
  screen.PushKey(kb::Esc);
  screen.PushKey(kb::Esc);
  screen.PushKey(kb::AltT);
  screen.Pause();
  k.Run();
  const ScreenShot& edit = screen.Shot(0);
  const int title = edit.RowOf("Title / Comments");
  ASSERT_GT(title, 0);
  EXPECT_NE(edit.rows[static_cast<size_t>(title + 1)].find("├──"), std::string::npos);
  EXPECT_EQ(edit.RowOf("Transpose..."), title + 2);
  EXPECT_EQ(edit.RowOf("Insert chord name"), title + 3);
  EXPECT_EQ(edit.RowOf("Ctrl+N"), title + 3);
  EXPECT_NE(edit.rows[static_cast<size_t>(title + 4)].find("└──"), std::string::npos);
  const ScreenShot& track = screen.Shot(1);
  // Capo and Retune keeping the notes stand below Tuning, in that order.
  EXPECT_EQ(track.RowOf("Capo..."), track.RowOf("Tuning...") + 1);
  EXPECT_EQ(track.RowOf("Retune keeping the notes..."), track.RowOf("Tuning...") + 2);
  EXPECT_EQ(track.RowOf("Instrument..."), track.RowOf("Tuning...") + 3);
}

// The whole screen with the File menu open over the empty editor.
TEST_F(MenuScreenTest, TheOpenFileMenuOverTheEmptyEditor) {
  screen.PushKey(kb::AltLetter('f'));
  screen.Pause();
  screen.PushKey(kb::Esc);
  screen.PushKey(kb::Esc);
  k.Run();
  EXPECT_EQ(ScreenPicture(screen.Shot(0).image), R"(  File  Edit  Move  Effect  Track  Play
╔┌──────────────────────┐══════════ Untitled ══════════════════════════════════╗
║│ New                  │                                                      ▲
║│ Open...          F3  │.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.■
║│ Save             F2  │-----------│----------------│----------------│--------▒
║│ Save as...           │-----------│----------------│----------------│--------▒
║├──────────────────────┤-----------│----------------│----------------│--------▒
║│ Export...            │-----------│----------------│----------------│--------▒
║│ Print...             │-----------│----------------│----------------│--------▒
║│ Export MIDI...       │-----------│----------------│----------------│--------▒
║│ Export MusicXML...   │                                                      ▒
║├──────────────────────┤                                                      ▒
║│ Configuration...     │──────────────────────────────────────────────────────▒
║├──────────────────────┤                                                      ▒
║│ DOS shell            │                                                      ▒
║├──────────────────────┤                                                      ▒
║│ Exit          Alt+X  │                                                      ▒
║└──────────────────────┘                                                      ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▼
╚═ Track: 1 ══ Bar:   1 ══◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►═╝
 Alt+X Exit │ Create a new file)");
}

// Alt and a title's hot letter open its box with every item of the menu.
TEST_F(MenuScreenTest, EveryTitleOpensWithItsHotLetterShowingItsItems) {
  const std::unique_ptr<TMenu> tree = BuildMenuTree();
  for (const TMenuItem& title : tree->items) {
    screen.PushKey(kb::AltLetter(HotLetter(title.name)));
    screen.Pause();
    screen.PushKey(kb::Esc);
    screen.PushKey(kb::Esc);
  }
  k.Run();
  for (size_t i = 0; i < tree->items.size(); ++i) {
    const TMenuItem& title = tree->items[i];
    for (const TMenuItem& item : title.subMenu->items) {
      if (item.IsSeparator()) continue;
      EXPECT_TRUE(screen.Shot(i).Shows("│ " + Shown(item.name)))
          << Shown(title.name) << " lacks " << Shown(item.name);
    }
  }
}

// Whichever item is lit, the status line explains it.
TEST_F(MenuScreenTest, EveryLitItemShowsAHint) {
  const std::unique_ptr<TMenu> tree = BuildMenuTree();
  int shots = 0;
  for (const TMenuItem& title : tree->items) {
    screen.PushKey(kb::AltLetter(HotLetter(title.name)));
    for (const TMenuItem& item : title.subMenu->items) {
      if (item.IsSeparator()) continue;
      screen.Pause();
      ++shots;
      screen.PushKey(kb::Down);
    }
    screen.PushKey(kb::Esc);
    screen.PushKey(kb::Esc);
  }
  k.Run();
  for (int i = 0; i < shots; ++i) {
    const std::string hint = screen.Shot(i).Row(24);
    const size_t bar = hint.find("│ ");
    ASSERT_NE(bar, std::string::npos) << hint;
    EXPECT_GT(hint.size(), bar + std::string("│ ").size()) << "shot " << i;
  }
}

}  // namespace
}  // namespace kordex_test
