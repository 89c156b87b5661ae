// The commands that reach the tablature view as keys: each is a menu item
// whose label names its key, and choosing it leaves the song and the cursor
// exactly as pressing that key does.
#include "app/command_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "app/commands.h"
#include "app/menu_tree.h"
#include "document/model/editor_document.h"
#include "document/model/track_editing.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

// The menu item that sends command, searched through the submenus.
const TMenuItem* MenuItemFor(const TMenu& menu, uint16_t command) {
  for (const TMenuItem& item : menu.items) {
    if (item.command == command) return &item;
    if (item.subMenu) {
      if (const TMenuItem* found = MenuItemFor(*item.subMenu, command)) return found;
    }
  }
  return nullptr;
}

// The key a user presses for a menu label: "Ctrl+R", "PgDn", or the
// character itself ("h", "|"), which is typed as text (0 here).
uint16_t KeyNamed(std::string_view label) {
  const std::map<std::string_view, uint16_t> named = {
      {"Del", kb::Del},
      {"Ins", kb::Ins},
      {"Ctrl+Del", kb::CtrlDel},
      {"Ctrl+Ins", kb::CtrlIns},
      {"Ctrl+Right", kb::CtrlRight},
      {"Ctrl+Left", kb::CtrlLeft},
      {"Ctrl+Home", kb::CtrlHome},
      {"Ctrl+End", kb::CtrlEnd},
      {"PgDn", kb::PgDn},
      {"PgUp", kb::PgUp},
      {"Ctrl+Bksp", kb::CtrlBack},
  };
  if (const auto found = named.find(label); found != named.end()) return found->second;
  if (label.size() == 6 && label.starts_with("Ctrl+")) return kb::CtrlLetter(label[5]);
  return 0;
}

TEST(CommandKeys, EachForwardedCommandIsAMenuItemNamingItsKey) {
  std::set<uint16_t> commands;
  std::set<uint16_t> keys;
  const std::unique_ptr<TMenu> menus = BuildMenuTree();
  for (const CommandKey& entry : ForwardedCommandKeys()) {
    EXPECT_TRUE(commands.insert(entry.command).second) << "twice: " << entry.command;
    EXPECT_TRUE(keys.insert(entry.key_code).second) << "key twice: " << entry.key_code;
    EXPECT_EQ(ForwardedKeyFor(entry.command), entry.key_code);
    const TMenuItem* item = MenuItemFor(*menus, entry.command);
    ASSERT_NE(item, nullptr) << "no menu item sends " << entry.command;
    EXPECT_FALSE(item->keyLabel.empty()) << item->name;
  }
  for (uint16_t command : {cmNew, cmSave, cmPlay, cmMarkToggle, cmTitleComments, cmVolume, cmTempo,
                           cmAddTrack, uint16_t{1111}}) {
    EXPECT_FALSE(ForwardedKeyFor(command).has_value()) << command;
  }
}

// What a command or key can change: the song and the cursor.
struct DocState {
  std::vector<uint8_t> cells;
  std::vector<uint8_t> flags;
  int track_count, cur_track, top_track, cur_column, left_column, cur_row;
  bool modified;

  bool operator==(const DocState&) const = default;
};

DocState StateOf(const TabDocument& doc) {
  DocState s{};
  for (int t = 1; t <= doc.TrackCount; ++t) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(doc.Cells[t]->data());
    s.cells.insert(s.cells.end(), bytes, bytes + sizeof(TrackCells));
  }
  s.flags.assign(doc.ColumnFlags.begin(), doc.ColumnFlags.end());
  s.track_count = doc.TrackCount;
  s.cur_track = doc.CurTrack;
  s.top_track = doc.TopTrack;
  s.cur_column = doc.CurColumn;
  s.left_column = doc.LeftColumn;
  s.cur_row = doc.CurRow;
  s.modified = doc.Modified;
  return s;
}

// Two tracks, a fret 5 on string 6 of track 1, the cursor on it in column 3.
void Prepare(HeadlessApp& k) {
  AddTrack(k.Document());
  k.Document().Modified = false;
  k.View().Redraw();
  k.Screen().PushKey(kb::Right);
  k.Screen().PushKey(kb::Right);
  k.Screen().PushText("5");
  k.Run();
}

// Choosing the item leaves the song and the cursor as pressing the key its
// menu label names does.
TEST(CommandKeys, ChoosingACommandDoesWhatItsKeyDoes) {
  const std::unique_ptr<TMenu> menus = BuildMenuTree();
  // These open a dialog for a value, which the end of the script cancels, or
  // have nothing to do in the prepared song (the cursor is on the last note
  // of the first track, whose column has no track effect).
  const std::set<uint16_t> no_change = {cmRepeatSign,   cmInstrumentChange, cmTempoChange,
                                        cmVolumeChange, cmLastNote,         cmPrevTrack,
                                        cmClearEffect};
  for (const CommandKey& entry : ForwardedCommandKeys()) {
    const std::string label = MenuItemFor(*menus, entry.command)->keyLabel;
    SCOPED_TRACE("command " + std::to_string(entry.command) + " " + label);
    DocState prepared;
    DocState by_command;
    {
      HeadlessApp k;
      Prepare(k);
      prepared = StateOf(k.Document());
      k.Command(entry.command);
      k.Run();
      by_command = StateOf(k.Document());
    }
    DocState by_key;
    {
      HeadlessApp k;
      Prepare(k);
      if (const uint16_t key = KeyNamed(label)) {
        k.Screen().PushKey(key);
      } else {
        k.Screen().PushText(label);
      }
      k.Run();
      by_key = StateOf(k.Document());
    }
    EXPECT_TRUE(by_command == by_key);
    if (!no_change.contains(entry.command)) {
      EXPECT_FALSE(by_command == prepared) << "the command changed nothing";
    }
  }
}

}  // namespace
}  // namespace kordex_test
