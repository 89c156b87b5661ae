// The commands that reach the tablature view as keys: the table itself, and
// for each entry that choosing the command leaves the song and the cursor
// exactly as typing the key does.
#include "app/command_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "app/commands.h"
#include "document/model/editor_document.h"
#include "document/model/track_editing.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

TEST(CommandKeys, EveryForwardedCommandHasItsKey) {
  const std::map<uint16_t, uint16_t> expected = {
      {cmHammerOn, kb::Character('H')},
      {cmPullOff, kb::Character('P')},
      {cmSlideUp, kb::Character('/')},
      {cmSlideDown, kb::Character('\\')},
      {cmBendUp, kb::Character('^')},
      {cmBend, kb::Character('B')},
      {cmReleaseBend, kb::Character('R')},
      {cmVibrato, kb::Character('~')},
      {cmTap, kb::Character('T')},
      {cmSlap, kb::Character('S')},
      {cmSoft, kb::Character('(')},
      {cmHarmonic, kb::Character('<')},
      {cmMutedString, kb::Character('X')},
      {cmStopString, kb::Character('*')},
      {cmTremolo, kb::Character('{')},
      {cmWhammyBend, kb::Character('W')},
      {cmBarLine, kb::Character('|')},
      {cmRepeatSign, kb::ControlCharacter('R')},
      {cmRepeatStart, kb::ControlCharacter('S')},
      {cmStaffBreak, kb::ControlCharacter('K')},
      {cmShiftLeft, kb::Del},
      {cmShiftRight, kb::Ins},
      {cmDeleteSpace, kb::CtrlDel},
      {cmInsertSpace, kb::CtrlIns},
      {cmNextBar, kb::CtrlRight},
      {cmPrevBar, kb::CtrlLeft},
      {cmFirstBar, kb::CtrlHome},
      {cmLastNote, kb::CtrlEnd},
      {cmNextTrack, kb::PgDn},
      {cmPrevTrack, kb::PgUp},
      {cmStrokeDown, kb::ControlCharacter('D')},
      {cmStrokeUp, kb::ControlCharacter('U')},
      {cmInstrumentChange, kb::ControlCharacter('I')},
      {cmTempoChange, kb::ControlCharacter('T')},
      {cmVolumeChange, kb::ControlCharacter('O')},
      {cmClearEffect, kb::CtrlBack},
  };

  std::map<uint16_t, uint16_t> actual;
  for (const CommandKey& entry : ForwardedCommandKeys()) {
    EXPECT_TRUE(actual.emplace(entry.command, entry.key_code).second) << "twice: " << entry.command;
  }
  EXPECT_EQ(actual, expected);
  for (const auto& [command, key] : expected) EXPECT_EQ(ForwardedKeyFor(command), key);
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

TEST(CommandKeys, ChoosingACommandDoesWhatItsKeyDoes) {
  // These open a dialog for a value, which the end of the script cancels, or
  // have nothing to do in the prepared song (the cursor is on the last note
  // of the first track, whose column has no track effect).
  const std::set<uint16_t> no_change = {cmRepeatSign,   cmInstrumentChange, cmTempoChange,
                                        cmVolumeChange, cmLastNote,         cmPrevTrack,
                                        cmClearEffect};
  for (const CommandKey& entry : ForwardedCommandKeys()) {
    SCOPED_TRACE("command " + std::to_string(entry.command));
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
      k.Screen().PushKey(entry.key_code);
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
