// Hint texts by help context, in help-context order.
#include "app/hints.h"

#include <algorithm>
#include <iterator>

#include "app/commands.h"

namespace {

// Maps a help context to its one-line hint by binary search over a constant table. HintFor is the
// one way in: it searches kHints by help_ctx and hands back the text of an exact match, or an
// empty view. The search needs the rows in ascending help context order, and a static_assert
// checks that order while compiling, so a misplaced row stops the build instead of hiding a hint
// at run time. The table is constant and built at compile time, so lookups share no changing
// state.
struct Hint {
  // The search key. Rows ascend by its numeric value, which need not follow the order of the items
  // in the menus.
  uint16_t help_ctx;
  // A view of a string literal, which lives as long as the program, so a copy of the view never
  // dangles.
  std::string_view text;
};

// A new hint goes where the value of its constant puts it, not at the end of its menu's rows:
// hcShell stands before hcConfiguration here, although the File menu lists them the other way
// round. The effect items use hcNoContext, which has no row of its own.
constexpr Hint kHints[] = {
    {hcFileMenu, "File management commands"},
    {hcNew, "Create a new file"},
    {hcOpen, "Open an existing tablature file"},
    {hcSave, "Save the current tablature"},
    {hcSaveAs, "Save the current tablature under a different name"},
    {hcShell, "Temporarily exit to DOS"},
    {hcConfiguration, "Configure sound card"},
    {hcExit, "Exit Kordex"},
    {hcExportText, "Save the tablature as a text file"},
    {hcPrint, "Print the tablature"},
    {hcExportMidi, "Create a MIDI file from the tablature"},
    {hcExportMusicXml, "Save the tablature as a MusicXML file"},
    {hcEditMenu, "Editing commands"},
    {hcMarkToggle, "Mark notes for copying"},
    {hcCopyNotes, "Copy marked notes into clipboard"},
    {hcPasteNotes, "Paste contents of clipboard at cursor position (overwrites)"},
    {hcTitleComments, "Enter a title, author name, and comments"},
    {hcBarLine, "Create or remove a bar line to the right of the cursor"},
    {hcRepeatSign, "Create or remove a repeat sign to the right of the cursor"},
    {hcRepeatStart, "Create or remove a repeat start sign to the left of the cursor"},
    {hcShiftLeft, "Shift all notes on current track left without moving bar lines"},
    {hcShiftRight, "Shift all notes on current track right without moving bar lines"},
    {hcInsertSpace, "Insert a blank space on all tracks and move the bar lines right"},
    {hcDeleteSpace, "Delete current space on all tracks and move the bar lines left"},
    {hcStaffBreak, "Create or remove a staff break to the right of the cursor"},
    {hcUndo, "Undo the last change"},
    {hcRedo, "Redo the change just undone"},
    {hcTranspose, "Transpose the notes up or down by up to 12 semitones"},
    {hcInsertChordName, "Write the chord at the cursor into the text line above the track"},
    {hcEffectMenu, "Insert an effect where the cursor is"},
    {hcTrackMenu, "Track commands"},
    {hcStrings, "Set the number of strings on the track"},
    {hcTuning, "Adjust the track's tuning"},
    {hcInstrument, "Set which instrument is to be used for playback"},
    {hcBlankLines, "Create or remove blank lines on the track"},
    {hcAddTrack, "Add another track"},
    {hcDeleteTrack, "Delete the currently selected track"},
    {hcVolume, "Adjust how loud this track is to be played"},
    {hcCapo, "Put a capo on the track: frets count from it and sound higher"},
    {hcRetuneKeepingNotes, "Retune the track and move the frets so the notes sound as before"},
    {hcTrackEffectMenu, "Insert a track effect"},
    {hcStrokeDown, "All notes after this effect will be stroked downwards when played"},
    {hcStrokeUp, "All notes after this effect will be stroked upwards when played"},
    {hcInstrumentChange,
     "All notes after this effect will be played with the specified instrument"},
    {hcTempoChange, "All tracks after this effect will be played at the specified tempo"},
    {hcVolumeChange, "All notes after this effect will be played at the specified volume"},
    {hcClearEffect, "Clear the track effect at the cursor"},
    {hcPlayMenu, "Playing commands"},
    {hcPlay, "Play the current track starting at the cursor"},
    {hcPlayAll, "Play all tracks starting at the cursor"},
    {hcStop, "Stop playback"},
    {hcTempo, "Adjust playback tempo"},
    {hcLoopMarked, "Play the marked columns (or the bar at the cursor) over and over"},
    {hcFaster, "Play 5 % faster (up to 200 %), also while playing"},
    {hcSlower, "Play 5 % slower (down to 25 %), also while playing"},
    {hcSpeedTrainer, "Make a loop start slow and play faster after every pass"},
    {hcMetronome, "Click on every beat while playing, the first beat of a bar accented"},
    {hcCountIn, "Play one bar of clicks before the first note"},
    {hcPlayToGridEnd, "Play on through empty columns instead of stopping after the last note"},
    {hcMoveMenu, "Moving commands"},
    {hcNextBar, "Position the cursor at the beginning of the next bar"},
    {hcPrevBar, "Position the cursor at the beginning of the previous bar"},
    {hcFirstBar, "Move the cursor to the first bar of the track"},
    {hcNextTrack, "Move the cursor down to the next track"},
    {hcPrevTrack, "Move the cursor up to the previous track"},
    {hcLastNote, "Move the cursor to the last note on the track"},
};

// The comparison is a strict less-than, so this rejects a row whose context is smaller than the
// one before it but accepts two equal neighbours. Of two such rows HintFor would find the first,
// and the second text would stay out of reach.
static_assert(std::is_sorted(std::begin(kHints), std::end(kHints),
                             [](const Hint& a, const Hint& b) { return a.help_ctx < b.help_ctx; }));

}  // namespace

std::string_view HintFor(uint16_t helpCtx) {
  // Finds the first row whose context is not below helpCtx. The comparison takes a row and a plain
  // number, but it orders by the same field as the static_assert above; the two must stay in step.
  auto it = std::lower_bound(std::begin(kHints), std::end(kHints), helpCtx,
                             [](const Hint& hint, uint16_t ctx) { return hint.help_ctx < ctx; });
  // The search can miss in two ways: it runs off the end when helpCtx is above every key, or it
  // stops at the next larger key. Were the keys 1, 2 and 5, asking for 3 would stop at 5, and the
  // comparison turns that into no hint. The end test has to come first, because the end iterator
  // must not be dereferenced.
  if (it == std::end(kHints) || it->help_ctx != helpCtx) return {};
  return it->text;
}
