// The commands that reach the tablature view as keys: the table itself, and
// for each entry that choosing the command leaves the song and the cursor
// exactly as typing the key does.
#include "app/command_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "app/commands.h"
#include "document/model/track_editing.h"
#include "platform/key_codes.h"
#include "support/app/headless_app.h"

namespace kordex_test {
namespace {

TEST(CommandKeys, EveryForwardedCommandHasItsKey) {
  const std::map<uint16_t, uint16_t> expected = {
      {cmHammerOn, 0x0048},    {cmPullOff, 0x0050},      {cmSlideUp, 0x002F},
      {cmSlideDown, 0x005C},   {cmBendUp, 0x005E},       {cmBend, 0x0042},
      {cmReleaseBend, 0x0052}, {cmVibrato, 0x007E},      {cmTap, 0x0054},
      {cmSlap, 0x0053},        {cmSoft, 0x0028},         {cmHarmonic, 0x003C},
      {cmMutedString, 0x0058}, {cmStopString, 0x002A},   {cmTremolo, 0x007B},
      {cmWhammyBend, 0x0057},  {cmBarLine, 0x007C},      {cmRepeatSign, 0x0012},
      {cmRepeatStart, 0x0013}, {cmStaffBreak, 0x000B},   {cmShiftLeft, 0x5300},
      {cmShiftRight, 0x5200},  {cmDeleteSpace, 0x0600},  {cmInsertSpace, 0x0400},
      {cmNextBar, 0x7400},     {cmPrevBar, 0x7300},      {cmFirstBar, 0x7700},
      {cmLastNote, 0x7500},    {cmNextTrack, 0x5100},    {cmPrevTrack, 0x4900},
      {cmStrokeDown, 0x0004},  {cmStrokeUp, 0x0015},     {cmInstrumentChange, 0x0009},
      {cmTempoChange, 0x0014}, {cmVolumeChange, 0x000F}, {cmClearEffect, 0x0E7F},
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

DocState StateOf(TTablatureView& v) {
  DocState s{};
  for (int t = 1; t <= v.TrackCount; ++t) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(v.Cells[t]->data());
    s.cells.insert(s.cells.end(), bytes, bytes + sizeof(TrackCells));
  }
  s.flags.assign(v.ColumnFlags.begin(), v.ColumnFlags.end());
  s.track_count = v.TrackCount;
  s.cur_track = v.CurTrack;
  s.top_track = v.TopTrack;
  s.cur_column = v.CurColumn;
  s.left_column = v.LeftColumn;
  s.cur_row = v.CurRow;
  s.modified = v.Modified;
  return s;
}

// Two tracks, a fret 5 on string 6 of track 1, the cursor on it in column 3.
void Prepare(HeadlessApp& k) {
  AddTrack(k.View());
  k.View().Modified = false;
  k.View().DrawView();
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
      prepared = StateOf(k.View());
      k.Command(entry.command);
      k.Run();
      by_command = StateOf(k.View());
    }
    DocState by_key;
    {
      HeadlessApp k;
      Prepare(k);
      k.Screen().PushKey(entry.key_code);
      k.Run();
      by_key = StateOf(k.View());
    }
    EXPECT_TRUE(by_command == by_key);
    if (!no_change.contains(entry.command)) {
      EXPECT_FALSE(by_command == prepared) << "the command changed nothing";
    }
  }
}

}  // namespace
}  // namespace kordex_test
