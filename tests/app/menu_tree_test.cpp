// The menu tree item by item, and the menus as they appear on the screen:
// the title row, a pull-down with its key labels, the highlight with its
// hint, the submenu, greyed items and hot keys.
#include "app/menu_tree.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/commands.h"
#include "framework/theme.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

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
      {0, "~F~ile", "", kb::NoKey, 0, hcFileMenu},
      {1, "~N~ew", "", kb::NoKey, cmNew, hcNew},
      {1, "~O~pen...", "F3", kb::F3, cmOpen, hcOpen},
      {1, "~S~ave", "F2", kb::F2, cmSave, hcSave},
      {1, "Save ~a~s...", "", kb::NoKey, cmSaveAs, hcSaveAs},
      {1, "", "", 0, 0, 0},
      {1, "~E~xport...", "", kb::NoKey, cmExportText, hcExportText},
      {1, "~P~rint...", "", kb::NoKey, cmPrint, hcPrint},
      {1, "Export ~M~IDI...", "", kb::NoKey, cmExportMidi, hcExportMidi},
      {1, "", "", 0, 0, 0},
      {1, "~C~onfiguration...", "", kb::NoKey, cmConfiguration, hcConfiguration},
      {1, "", "", 0, 0, 0},
      {1, "~D~OS shell", "", kb::NoKey, cmShell, hcShell},
      {1, "", "", 0, 0, 0},
      {1, "E~x~it", "Alt+X", kb::AltX, cmExit, hcExit},
      {0, "~E~dit", "", kb::NoKey, 0, hcEditMenu},
      {1, "~U~ndo", "Ctrl+Z", kb::CtrlZ, cmUndo, hcUndo},
      {1, "Red~o~", "Ctrl+Y", kb::CtrlY, cmRedo, hcRedo},
      {1, "", "", kb::NoKey, 0, 0},
      {1, "~M~ark on/off", "F10", kb::F10, cmMarkToggle, hcMarkToggle},
      {1, "~C~opy", "Ctrl+C", kb::CtrlC, cmCopyNotes, hcCopyNotes},
      {1, "~P~aste", "Ctrl+V", kb::CtrlV, cmPasteNotes, hcPasteNotes},
      {1, "", "", 0, 0, 0},
      {1, "Create ~b~ar line", "|", kb::NoKey, cmBarLine, hcBarLine},
      {1, "Create r~e~peat sign", "Ctrl+R", kb::NoKey, cmRepeatSign, hcRepeatSign},
      {1, "Create repeat ~s~tart sign", "Ctrl+S", kb::NoKey, cmRepeatStart, hcRepeatStart},
      {1, "Create staff brea~k~", "Ctrl+K", kb::NoKey, cmStaffBreak, hcStaffBreak},
      {1, "", "", 0, 0, 0},
      {1, "Shift ~l~eft", "Del", kb::NoKey, cmShiftLeft, hcShiftLeft},
      {1, "Shift ~r~ight", "Ins", kb::NoKey, cmShiftRight, hcShiftRight},
      {1, "~D~elete space", "Ctrl+Del", kb::NoKey, cmDeleteSpace, hcDeleteSpace},
      {1, "~I~nsert space", "Ctrl+Ins", kb::NoKey, cmInsertSpace, hcInsertSpace},
      {1, "", "", 0, 0, 0},
      {1, "~T~itle / Comments", "Alt+L", kb::AltL, cmTitleComments, hcTitleComments},
      {0, "M~o~ve", "", kb::NoKey, 0, hcMoveMenu},
      {1, "~N~ext bar", "Ctrl+Right", kb::NoKey, cmNextBar, hcNextBar},
      {1, "~P~revious bar", "Ctrl+Left", kb::NoKey, cmPrevBar, hcPrevBar},
      {1, "~F~irst bar", "Ctrl+Home", kb::NoKey, cmFirstBar, hcFirstBar},
      {1, "~L~ast note", "Ctrl+End", kb::NoKey, cmLastNote, hcLastNote},
      {1, "", "", 0, 0, 0},
      {1, "Nex~t~ track", "PgDn", kb::NoKey, cmNextTrack, hcNextTrack},
      {1, "Pre~v~ious track", "PgUp", kb::NoKey, cmPrevTrack, hcPrevTrack},
      {0, "Effe~c~t", "", kb::NoKey, 0, hcEffectMenu},
      {1, "~H~ammer on", "h", kb::NoKey, cmHammerOn, hcNoContext},
      {1, "~P~ull off", "p", kb::NoKey, cmPullOff, hcNoContext},
      {1, "Slide ~u~p", "/", kb::NoKey, cmSlideUp, hcNoContext},
      {1, "Slide ~d~own", "\\", kb::NoKey, cmSlideDown, hcNoContext},
      {1, "Be~n~d up", "^", kb::NoKey, cmBendUp, hcNoContext},
      {1, "~B~end", "b", kb::NoKey, cmBend, hcNoContext},
      {1, "~R~elease bend", "r", kb::NoKey, cmReleaseBend, hcNoContext},
      {1, "~V~ibrato", "~", kb::NoKey, cmVibrato, hcNoContext},
      {1, "~T~ap", "t", kb::NoKey, cmTap, hcNoContext},
      {1, "Sl~a~p", "s", kb::NoKey, cmSlap, hcNoContext},
      {1, "~S~oft", "(", kb::NoKey, cmSoft, hcNoContext},
      {1, "Harmoni~c~", "<", kb::NoKey, cmHarmonic, hcNoContext},
      {1, "~T~remolo", "{", kb::NoKey, cmTremolo, hcNoContext},
      {1, "~W~hammy bar bend", "w", kb::NoKey, cmWhammyBend, hcNoContext},
      {1, "", "", 0, 0, 0},
      {1, "~M~uted string", "x", kb::NoKey, cmMutedString, hcNoContext},
      {1, "St~o~p string", "*", kb::NoKey, cmStopString, hcNoContext},
      {0, "~T~rack", "", kb::NoKey, 0, hcTrackMenu},
      {1, "~S~trings...", "Alt+S", kb::AltS, cmStrings, hcStrings},
      {1, "~T~uning...", "Alt+U", kb::AltU, cmTuning, hcTuning},
      {1, "~I~nstrument...", "Alt+I", kb::AltI, cmInstrument, hcInstrument},
      {1, "~V~olume...", "Alt+V", kb::AltV, cmVolume, hcVolume},
      {1, "~B~lank lines...", "Alt+B", kb::AltB, cmBlankLines, hcBlankLines},
      {1, "", "", 0, 0, 0},
      {1, "~A~dd track", "", kb::NoKey, cmAddTrack, hcAddTrack},
      {1, "~D~elete track", "", kb::NoKey, cmDeleteTrack, hcDeleteTrack},
      {1, "", "", 0, 0, 0},
      {1, "Track Effe~c~t", "", kb::NoKey, 0, hcTrackEffectMenu},
      {2, "Stroke ~d~own (default)", "Ctrl+D", kb::NoKey, cmStrokeDown, hcStrokeDown},
      {2, "Stroke ~u~p", "Ctrl+U", kb::NoKey, cmStrokeUp, hcStrokeUp},
      {2, "", "", 0, 0, 0},
      {2, "~T~empo change", "Ctrl+T", kb::NoKey, cmTempoChange, hcTempoChange},
      {2, "~I~nstrument change", "Ctrl+I", kb::NoKey, cmInstrumentChange, hcInstrumentChange},
      {2, "~V~olume change", "Ctrl+O", kb::NoKey, cmVolumeChange, hcVolumeChange},
      {2, "", "", 0, 0, 0},
      {2, "~C~lear effect", "Ctrl+Bksp", kb::NoKey, cmClearEffect, hcClearEffect},
      {0, "~P~lay", "", kb::NoKey, 0, hcPlayMenu},
      {1, "~P~lay", "F5", kb::F5, cmPlay, hcPlay},
      {1, "Play ~a~ll tracks", "F6", kb::F6, cmPlayAll, hcPlayAll},
      {1, "~S~top", "F8", kb::F8, cmStop, hcStop},
      {1, "", "", 0, 0, 0},
      {1, "Te~m~po...", "Alt+M", kb::AltM, cmTempo, hcTempo},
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
            " Alt+X Exit  F3 Open  F2 Save  F5 Play  F6 Play all tracks  F8 Stop      F1 Help");
}

TEST_F(MenuScreenTest, EffectItemsShowTheEffectMenusHint) {
  screen.PushKey(kb::AltC);
  screen.Pause();  // 0: Hammer on
  for (int i = 0; i < 7; ++i) screen.PushKey(kb::Down);
  screen.Pause();  // 1: Vibrato
  k.Run();
  EXPECT_EQ(screen.Shot(0).Row(24), " Alt+X Exit │ Insert an effect where the cursor is");
  EXPECT_TRUE(screen.Shot(1).Shows("│ Vibrato"));
  EXPECT_EQ(screen.Shot(1).Row(24), " Alt+X Exit │ Insert an effect where the cursor is");
}

TEST_F(MenuScreenTest, TheTrackEffectSubmenuOpensFromTheTrackMenu) {
  screen.PushKey(kb::AltT);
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
  screen.PushKey(kb::AltP);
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
  screen.PushKey(kb::AltE);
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

// The whole screen with the File menu open over the empty editor.
TEST_F(MenuScreenTest, TheOpenFileMenuOverTheEmptyEditor) {
  screen.PushKey(kb::AltLetter('f'));
  screen.Pause();
  screen.PushKey(kb::Esc);
  screen.PushKey(kb::Esc);
  k.Run();
  EXPECT_EQ(ScreenPicture(screen.Shot(0).image), R"(  File  Edit  Move  Effect  Track  Play
╔┌────────────────────┐════════════ Untitled ══════════════════════════════════╗
║│ New                │                                                        ▲
║│ Open...        F3  │.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.|.:.|.:.│|.:.|.:.■
║│ Save           F2  │-------------│----------------│----------------│--------▒
║│ Save as...         │-------------│----------------│----------------│--------▒
║├────────────────────┤-------------│----------------│----------------│--------▒
║│ Export...          │-------------│----------------│----------------│--------▒
║│ Print...           │-------------│----------------│----------------│--------▒
║│ Export MIDI...     │-------------│----------------│----------------│--------▒
║├────────────────────┤                                                        ▒
║│ Configuration...   │                                                        ▒
║├────────────────────┤────────────────────────────────────────────────────────▒
║│ DOS shell          │                                                        ▒
║├────────────────────┤                                                        ▒
║│ Exit        Alt+X  │                                                        ▒
║└────────────────────┘                                                        ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▒
║                                                                              ▼
╚═ Track: 1 ══ Bar:   1 ══◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►═╝
 Alt+X Exit │ Create a new file)");
}

}  // namespace
}  // namespace kordex_test
