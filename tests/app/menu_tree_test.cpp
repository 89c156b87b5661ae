// The menu tree item by item, and the menus as they appear on the screen:
// the title row, a pull-down with its key labels, the highlight with its
// hint, the submenu, greyed items and hot keys.
#include "app/menu_tree.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/commands.h"
#include "framework/theme.h"
#include "platform/key_codes.h"
#include "support/headless_app.h"

namespace kordex_test {
namespace {

struct Entry {
  int depth;         // 0 titles, 1 items, 2 items of the Track Effect submenu
  std::string name;  // empty for a separator
  std::string label;
  uint16_t key;
  uint16_t command;
  uint16_t help_ctx;
};

void Flatten(const TMenu& menu, int depth, std::vector<Entry>& out) {
  for (const TMenuItem& item : menu.items) {
    out.push_back({depth, item.name, item.keyLabel, item.keyCode, item.command, item.helpCtx});
    if (item.subMenu) Flatten(*item.subMenu, depth + 1, out);
  }
}

TEST(MenuTree, EveryItemHasItsTextLabelHotKeyCommandAndHelpContext) {
  const std::vector<Entry> expected = {
      {0, "~F~ile", "", 0, 0, 1000},
      {1, "~N~ew", "", 0, cmNew, 1001},
      {1, "~O~pen...", "F3", 0x3D00, cmOpen, 1002},
      {1, "~S~ave", "F2", 0x3C00, cmSave, 1003},
      {1, "Save ~a~s...", "", 0, cmSaveAs, 1004},
      {1, "", "", 0, 0, 0},
      {1, "~E~xport...", "", 0, cmExportText, 1008},
      {1, "~P~rint...", "", 0, cmPrint, 1009},
      {1, "Export ~M~IDI...", "", 0, cmExportMidi, 1011},
      {1, "", "", 0, 0, 0},
      {1, "~C~onfiguration...", "", 0, cmConfiguration, 1006},
      {1, "", "", 0, 0, 0},
      {1, "~D~OS shell", "", 0, cmShell, 1005},
      {1, "", "", 0, 0, 0},
      {1, "E~x~it", "Alt+X", 0x2D00, cmExit, 1007},
      {0, "~E~dit", "", 0, 0, 1100},
      {1, "~U~ndo", "Ctrl+Z", 0x2C1A, cmUndo, 1118},
      {1, "Red~o~", "Ctrl+Y", 0x1519, cmRedo, 1119},
      {1, "", "", 0, 0, 0},
      {1, "~M~ark on/off", "F10", 0x4400, cmMarkToggle, 1101},
      {1, "~C~opy", "Ctrl+C", 0x2E03, cmCopyNotes, 1102},
      {1, "~P~aste", "Ctrl+V", 0x2F16, cmPasteNotes, 1103},
      {1, "", "", 0, 0, 0},
      {1, "Create ~b~ar line", "|", 0, cmBarLine, 1108},
      {1, "Create r~e~peat sign", "Ctrl+R", 0, cmRepeatSign, 1109},
      {1, "Create repeat ~s~tart sign", "Ctrl+S", 0, cmRepeatStart, 1110},
      {1, "Create staff brea~k~", "Ctrl+K", 0, cmStaffBreak, 1117},
      {1, "", "", 0, 0, 0},
      {1, "Shift ~l~eft", "Del", 0, cmShiftLeft, 1113},
      {1, "Shift ~r~ight", "Ins", 0, cmShiftRight, 1114},
      {1, "~D~elete space", "Ctrl+Del", 0, cmDeleteSpace, 1116},
      {1, "~I~nsert space", "Ctrl+Ins", 0, cmInsertSpace, 1115},
      {1, "", "", 0, 0, 0},
      {1, "~T~itle / Comments", "Alt+L", 0x2600, cmTitleComments, 1104},
      {0, "M~o~ve", "", 0, 0, 1400},
      {1, "~N~ext bar", "Ctrl+Right", 0, cmNextBar, 1401},
      {1, "~P~revious bar", "Ctrl+Left", 0, cmPrevBar, 1402},
      {1, "~F~irst bar", "Ctrl+Home", 0, cmFirstBar, 1403},
      {1, "~L~ast note", "Ctrl+End", 0, cmLastNote, 1406},
      {1, "", "", 0, 0, 0},
      {1, "Nex~t~ track", "PgDn", 0, cmNextTrack, 1404},
      {1, "Pre~v~ious track", "PgUp", 0, cmPrevTrack, 1405},
      {0, "Effe~c~t", "", 0, 0, 1149},
      {1, "~H~ammer on", "h", 0, cmHammerOn, 0},
      {1, "~P~ull off", "p", 0, cmPullOff, 0},
      {1, "Slide ~u~p", "/", 0, cmSlideUp, 0},
      {1, "Slide ~d~own", "\\", 0, cmSlideDown, 0},
      {1, "Be~n~d up", "^", 0, cmBendUp, 0},
      {1, "~B~end", "b", 0, cmBend, 0},
      {1, "~R~elease bend", "r", 0, cmReleaseBend, 0},
      {1, "~V~ibrato", "~", 0, cmVibrato, 0},
      {1, "~T~ap", "t", 0, cmTap, 0},
      {1, "Sl~a~p", "s", 0, cmSlap, 0},
      {1, "~S~oft", "(", 0, cmSoft, 0},
      {1, "Harmoni~c~", "<", 0, cmHarmonic, 0},
      {1, "~T~remolo", "{", 0, cmTremolo, 0},
      {1, "~W~hammy bar bend", "w", 0, cmWhammyBend, 0},
      {1, "", "", 0, 0, 0},
      {1, "~M~uted string", "x", 0, cmMutedString, 0},
      {1, "St~o~p string", "*", 0, cmStopString, 0},
      {0, "~T~rack", "", 0, 0, 1200},
      {1, "~S~trings...", "Alt+S", 0x1F00, cmStrings, 1201},
      {1, "~T~uning...", "Alt+U", 0x1600, cmTuning, 1202},
      {1, "~I~nstrument...", "Alt+I", 0x1700, cmInstrument, 1203},
      {1, "~V~olume...", "Alt+V", 0x2F00, cmVolume, 1207},
      {1, "~B~lank lines...", "Alt+B", 0x3000, cmBlankLines, 1204},
      {1, "", "", 0, 0, 0},
      {1, "~A~dd track", "", 0, cmAddTrack, 1205},
      {1, "~D~elete track", "", 0, cmDeleteTrack, 1206},
      {1, "", "", 0, 0, 0},
      {1, "Track Effe~c~t", "", 0, 0, 1249},
      {2, "Stroke ~d~own (default)", "Ctrl+D", 0, cmStrokeDown, 1250},
      {2, "Stroke ~u~p", "Ctrl+U", 0, cmStrokeUp, 1251},
      {2, "", "", 0, 0, 0},
      {2, "~T~empo change", "Ctrl+T", 0, cmTempoChange, 1253},
      {2, "~I~nstrument change", "Ctrl+I", 0, cmInstrumentChange, 1252},
      {2, "~V~olume change", "Ctrl+O", 0, cmVolumeChange, 1254},
      {2, "", "", 0, 0, 0},
      {2, "~C~lear effect", "Ctrl+Bksp", 0, cmClearEffect, 1259},
      {0, "~P~lay", "", 0, 0, 1300},
      {1, "~P~lay", "F5", 0x3F00, cmPlay, 1301},
      {1, "Play ~a~ll tracks", "F6", 0x4000, cmPlayAll, 1302},
      {1, "~S~top", "F8", 0x4200, cmStop, 1303},
      {1, "", "", 0, 0, 0},
      {1, "Te~m~po...", "Alt+M", 0x3200, cmTempo, 1304},
  };
  std::vector<Entry> actual;
  Flatten(*BuildMenuTree(), 0, actual);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Entry& e = expected[i];
    const Entry& a = actual[i];
    SCOPED_TRACE("entry " + std::to_string(i) + " " + e.name);
    EXPECT_EQ(a.depth, e.depth);
    EXPECT_EQ(a.name, e.name);
    EXPECT_EQ(a.label, e.label);
    EXPECT_EQ(a.key, e.key);
    EXPECT_EQ(a.command, e.command);
    EXPECT_EQ(a.help_ctx, e.help_ctx);
  }
}

// The menus on the screen of a running Kordex.
class MenuScreenTest : public testing::Test {
 protected:
  HeadlessApp k;
  ScriptedBackend& screen = k.Screen();

  const uint8_t menu_normal = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuNormal);
  const uint8_t menu_hot = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuShortcut);
  const uint8_t menu_lit = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuSelected);
  const uint8_t menu_grey = ThemeAttr(WindowPalette::Blue, ThemeColor::MenuDisabled);
};

TEST_F(MenuScreenTest, TheTitleRowShowsTheSixMenusWithTheirHotLetters) {
  EXPECT_EQ(k.Row(0), "  File  Edit  Move  Effect  Track  Play");
  const std::string row = screen.RowText(0);
  for (int x : {2, 8, 15, 24, 28, 35}) {  // F, E, o, c, T, P
    EXPECT_EQ(screen.AttrAt(x, 0), menu_hot) << "hot letter at " << x << ": " << row[x];
  }
  for (int x : {3, 9, 14, 20, 29, 36}) EXPECT_EQ(screen.AttrAt(x, 0), menu_normal) << x;
}

TEST_F(MenuScreenTest, AltFShowsEveryFileItemAndTheHighlightCarriesTheHint) {
  screen.PushKey(kb::AltLetter('f'));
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
      "┌────────────────────┐", "│ New                │", "│ Open...        F3  │",
      "│ Save           F2  │", "│ Save as...         │", "├────────────────────┤",
      "│ Export...          │", "│ Print...           │", "│ Export MIDI...     │",
      "├────────────────────┤", "│ Configuration...   │", "├────────────────────┤",
      "│ DOS shell          │", "├────────────────────┤", "│ Exit        Alt+X  │",
      "└────────────────────┘"};
  for (size_t i = 0; i < box.size(); ++i) {
    const std::string& row = open.rows[1 + i];
    EXPECT_EQ(row.substr(row.find(box[i].substr(0, 3))).substr(0, box[i].size()), box[i])
        << "box row " << i;
  }
  EXPECT_EQ(open.AttrAt(4, 2), menu_lit) << "New is lit";
  EXPECT_EQ(open.Row(24), " Alt+X Exit │ Create a new file");
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Exit Kordex");
  EXPECT_EQ(screen.Shot(1).AttrAt(3, 15), menu_lit) << "Exit is lit";
  EXPECT_EQ(screen.Shot(2).Row(24), " Alt+X Exit │ Open an existing tablature file");
  EXPECT_FALSE(screen.Shot(3).Shows("Configuration...")) << "Esc closed the box";
  EXPECT_EQ(screen.Shot(3).Row(24), " Alt+X Exit │ File management commands");
  EXPECT_EQ(screen.Shot(4).Row(24),
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop");
}

TEST_F(MenuScreenTest, EffectItemsShowTheEffectMenusHint) {
  screen.PushKey(kb::AltLetter('c'));
  screen.Pause();  // 0: Hammer on
  for (int i = 0; i < 7; ++i) screen.PushKey(kb::Down);
  screen.Pause();  // 1: Vibrato
  k.Run();
  EXPECT_EQ(screen.Shot(0).Row(24), " Alt+X Exit │ Insert an effect where the cursor is");
  EXPECT_TRUE(screen.Shot(1).Shows("│ Vibrato"));
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Insert an effect where the cursor is");
}

TEST_F(MenuScreenTest, TheTrackEffectSubmenuOpensFromTheTrackMenu) {
  screen.PushKey(kb::AltLetter('t'));
  screen.PushText("c");
  screen.Pause();  // 0: submenu open, Stroke down lit
  screen.PushKey(kb::Esc);
  screen.Pause();  // 1: back in the Track menu, Track Effect lit
  k.Run();
  const ScreenShot& sub = screen.Shot(0);
  const int stroke = sub.RowOf("Stroke down (default)");
  ASSERT_GT(stroke, 0);
  EXPECT_GT(sub.ColumnOf("Ctrl+D", stroke), sub.ColumnOf("Stroke down (default)", stroke));
  EXPECT_EQ(sub.RowOf("Clear effect"), sub.RowOf("Ctrl+Bksp"));
  EXPECT_EQ(sub.AttrAt(sub.ColumnOf("Stroke", stroke) + 1, stroke), menu_lit);
  EXPECT_EQ(sub.Row(24),
            " Alt+X Exit │ All notes after this effect will be stroked downwards when "
            "played");
  EXPECT_FALSE(screen.Shot(1).Shows("Stroke down"));
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Insert a track effect");
}

TEST_F(MenuScreenTest, PlayItemShowsThePlayHintAndStopIsGrey) {
  screen.PushKey(kb::AltLetter('p'));
  screen.Pause();
  k.Run();
  const ScreenShot& s = screen.Shot(0);
  EXPECT_EQ(s.Row(24), " Alt+X Exit │ Play the current track starting at the cursor");
  const int stop_row = s.RowOf("Stop ");
  ASSERT_GT(stop_row, 0);
  EXPECT_EQ(s.AttrAt(s.ColumnOf("Stop ", stop_row), stop_row), menu_grey);
  const int play_row = s.RowOf("Play all tracks");
  EXPECT_NE(s.AttrAt(s.ColumnOf("Play all tracks", play_row) + 1, play_row), menu_grey);
}

TEST_F(MenuScreenTest, EditRedoCopyAndPasteAreGreyAtStart) {
  screen.PushKey(kb::AltLetter('e'));
  screen.Pause();
  k.Run();
  const ScreenShot& s = screen.Shot(0);
  for (const char* item : {"Redo", "Copy", "Paste"}) {
    const int y = s.RowOf(item);
    ASSERT_GT(y, 0) << item;
    EXPECT_EQ(s.AttrAt(s.ColumnOf(item, y) + 1, y), menu_grey) << item;
  }
  const int bar = s.RowOf("Create bar line");
  EXPECT_EQ(s.AttrAt(s.ColumnOf("Create bar line", bar) + 1, bar), menu_normal);
}

}  // namespace
}  // namespace kordex_test
