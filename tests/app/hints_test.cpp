/*
 * Checks the lookup from a help context number to its status line hint from both sides: a sample
 * of menu titles and items must give their exact text, and numbers that belong to no such entry
 * must give an empty one. It calls HintFor() directly, with no screen or running editor.
 */
#include "app/hints.h"

#include <gtest/gtest.h>

#include "app/commands.h"

namespace kordex_test {
namespace {

TEST(Hints, MenuItemsAndTitlesHaveTheirHints) {
  struct Case {
    uint16_t help_ctx;
    const char* hint;
  };
  const Case cases[] = {
      {hcFileMenu, "File management commands"},
      {hcNew, "Create a new file"},
      {hcSaveAs, "Save the current tablature under a different name"},
      {hcExit, "Exit Kordex"},
      {hcExportMidi, "Create a MIDI file from the tablature"},
      {hcExportMusicXml, "Save the tablature as a MusicXML file"},
      {hcPasteNotes, "Paste contents of clipboard at cursor position (overwrites)"},
      {hcDeleteSpace, "Delete current space on all tracks and move the bar lines left"},
      {hcInsertSpace, "Insert a blank space on all tracks and move the bar lines right"},
      {hcEffectMenu, "Insert an effect where the cursor is"},
      {hcTuning, "Adjust the track's tuning"},
      {hcTrackEffectMenu, "Insert a track effect"},
      {hcTempoChange, "All tracks after this effect will be played at the specified tempo"},
      {hcClearEffect, "Clear the track effect at the cursor"},
      {hcPlay, "Play the current track starting at the cursor"},
      {hcStop, "Stop playback"},
      {hcTempo, "Adjust playback tempo"},
      {hcMoveMenu, "Moving commands"},
      {hcLastNote, "Move the cursor to the last note on the track"},
  };
  // HintFor() returns a string object, so == compares the characters and not the pointers; the
  // context number in the message tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(HintFor(c.help_ctx), c.hint) << c.help_ctx;
}

// The plain numbers below are written as uint16_t{...} because a braced list in a range-for needs
// a single element type; a bare 0 would be an int and would not compile beside the uint16_t
// constants.
TEST(Hints, OtherContextsHaveNone) {
  // 0: dialogs and the Effect items; 101: the Play command's number, not its
  // item's context; 1010: a gap in the File numbers; 1150: an Effect command.
  for (uint16_t ctx : {uint16_t{0}, hcDragging, cmPlay, uint16_t{1010}, cmHammerOn, uint16_t{1407},
                       hcTablature, hcLastOfTablature}) {
    EXPECT_TRUE(HintFor(ctx).empty()) << ctx;
  }
}

}  // namespace
}  // namespace kordex_test
