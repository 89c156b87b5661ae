// The application's command handler: editing and moving commands go to the
// tablature view as the keys that do the same; file, track, dialog and
// playback commands are carried out here. Every command that changes the
// song, opens a dialog (Title / Comments excepted) or leaves the editor stops
// playback first.
#include <string>

#include "app/capo_command.h"
#include "app/chord_commands.h"
#include "app/command_keys.h"
#include "app/commands.h"
#include "app/config_dialog.h"
#include "app/document_files.h"
#include "app/export_commands.h"
#include "app/help_window.h"
#include "app/new_document.h"
#include "app/playback_commands.h"
#include "app/practice_commands.h"
#include "app/query_save.h"
#include "app/recovery_keeper.h"
#include "app/retune_command.h"
#include "app/system_clipboard.h"
#include "app/tab_paste.h"
#include "app/tablature_app.h"
#include "app/title_dialog.h"
#include "app/track_commands.h"
#include "app/transpose_dialog.h"
#include "app/undo_commands.h"
#include "document/blank_lines_dialog.h"
#include "document/instrument_dialog.h"
#include "document/marking.h"
#include "document/model/editor_document.h"
#include "document/strings_dialog.h"
#include "document/tablature_view.h"
#include "document/tuning_dialog.h"
#include "framework/message_box.h"
#include "os/shell.h"

// Both names must stand for one number, because HandleEvent compares the command with cmPasteTab
// only.
static_assert(cmPasteTab == kPasteTabCommand);

// The inherited handler goes first, so the steps below see what it left in event. A step that
// carries out a command clears the event, which makes the later tests of event.what fail.
void TTablatureApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  CarryOutHelpEvent(*this, event);
  // Taken here and not in HandleCommand, which receives only the command's number and would lose
  // the text that the event carries.
  if (event.what == evCommand && event.message.command == cmPasteTab) {
    CarryOutTabPaste(*this, event.paste.text);
    ClearEvent(event);
  }
  // Undo and redo are tried first, and HandleCommand runs only when they did not take the command.
  // A command that neither knows stays uncleared.
  if (event.what == evCommand &&
      (CarryOutUndoCommand(*this, event.message.command) || HandleCommand(event.message.command))) {
    ClearEvent(event);
  }
  // Reached after every event, handled or not. The song is compared with the history's kept copy
  // here, so the commands need not record their own changes, and what one event changed is
  // recorded together.
  RecordUndoStep(*document_);
  recovery_->AfterEvent();
}

namespace {

// Whether a command stops playback before it runs.
enum class Playback { Stops, GoesOn };

// One command of the handler: what happens to playback first, and what it does.
struct CommandAction {
  uint16_t command;
  Playback playback;
  // A plain function pointer: the table's lambdas capture nothing, so they convert to it and the
  // table can be constexpr. What an action needs must therefore come through app and view.
  void (*run)(TTablatureApp& app, TTablatureView& view);
};

// Playback shown on the view: the played column is kept in sight there.
// The played column is kept in view column by column on one system; a page of
// systems turns by whole systems itself when it is drawn.
PlaybackDisplay DisplayOn(TTablatureView& view) {
  sound::ColumnFollower keep_in_view =
      sound::FollowInView(view.Document.LeftColumn, view.LastVisibleColumn);
  // The view is captured by reference and has to outlive the display; keep_in_view is captured by
  // value, as the local is gone once this function returns. The page test is made at each move, so
  // a layout changed during playback is followed.
  return {[&view, keep_in_view](int column, sound::ColumnMove move) {
            if (!view.ShowsPageOfSystems()) keep_in_view(column, move);
          },
          [&view] { view.Redraw(); }};
}

void Play(TTablatureApp& app, TTablatureView& view, bool all_tracks) {
  // Set before the start, because StartPlayback has no argument for the choice between one track
  // and all.
  app.PlayState().PlayAllTracks = all_tracks;
  app.Playback().StartPlayback(app.Document(), DisplayOn(view));
}

}  // namespace

// Two routes: a command with a matching key goes to the view as that key, the others are looked up
// in kActions. True tells HandleEvent to clear the event.
bool TTablatureApp::HandleCommand(uint16_t command) {
  TTablatureView& view = *Window->View;
  // This route comes before the table, so a command that has a key never reaches its row there,
  // and playback is not stopped here on its behalf.
  if (const std::optional<uint16_t> key = ForwardedKeyFor(command)) {
    // The view gets an event of its own to change or clear; the caller's event is cleared through
    // the true result, whatever the view did with the key.
    TEvent key_event = KeyEvent(*key);
    view.HandleEvent(key_event);
    return true;
  }
  using App = TTablatureApp;
  using View = TTablatureView;
  // A new command needs a row here, or a key in ForwardedKeyFor. The action of cmStop is empty
  // because Playback::Stops already does its work, while cmPlay and cmPlayAll leave a running
  // playback to StartPlayback.
  static constexpr CommandAction kActions[] = {
      {cmNew, Playback::Stops,
       [](App& app, View&) {
         // Playback has already stopped when the question appears, so cancelling it keeps the song
         // but does not bring the sound back.
         if (AskToSaveModified(app) == SaveQuery::Proceed) NewDocument(*app.Window);
       }},
      {cmOpen, Playback::Stops,
       [](App& app, View&) {
         if (AskToSaveModified(app) == SaveQuery::Proceed) OpenDocument(app);
       }},
      {cmSave, Playback::Stops, [](App& app, View&) { SaveDocument(app, false); }},
      {cmSaveAs, Playback::Stops, [](App& app, View&) { SaveDocument(app, true); }},
      {cmExportText, Playback::Stops,
       [](App& app, View&) { ExportText(app, app.Document(), false); }},
      {cmPrint, Playback::Stops, [](App& app, View&) { ExportText(app, app.Document(), true); }},
      {cmExportMidi, Playback::Stops, [](App& app, View&) { ExportMidi(app, app.Document()); }},
      {cmExportMusicXml, Playback::Stops,
       [](App& app, View&) { ExportMusicXml(app, app.Document()); }},
      {cmConfiguration, Playback::Stops, [](App&, View&) { RunConfigDialog(); }},
      {cmShell, Playback::Stops, [](App& app, View&) { app.RunShell(); }},
      {cmExit, Playback::Stops, [](App& app, View&) { app.Exit(); }},
      {cmTerminateRequest, Playback::Stops, [](App& app, View&) { app.Terminate(); }},
      {cmTitleComments, Playback::GoesOn, [](App& app, View&) { EditTitleComments(*app.Window); }},
      {cmMarkToggle, Playback::GoesOn, [](App&, View& v) { MarkToggle(v); }},
      {cmCopyNotes, Playback::GoesOn,
       [](App& app, View& v) { CopyNotesWithSystemClipboard(app, v); }},
      {cmPasteNotes, Playback::GoesOn, [](App&, View& v) { PasteNotes(v); }},
      {cmTranspose, Playback::Stops, [](App&, View& v) { TransposeCommand(v); }},
      {cmInsertChordName, Playback::Stops, [](App&, View& v) { InsertChordNameCommand(v); }},
      {cmStrings, Playback::Stops, [](App&, View& v) { RunStringsDialog(v); }},
      {cmTuning, Playback::Stops, [](App&, View& v) { RunTuningDialog(v); }},
      {cmCapo, Playback::Stops, [](App&, View& v) { TrackCapoCommand(v); }},
      {cmRetuneKeepingNotes, Playback::Stops, [](App&, View& v) { RetuneKeepingNotesCommand(v); }},
      {cmInstrument, Playback::Stops, [](App&, View& v) { RunInstrumentDialog(v); }},
      {cmBlankLines, Playback::Stops, [](App&, View& v) { RunBlankLinesDialog(v); }},
      {cmVolume, Playback::Stops, [](App& app, View&) { TrackVolumeCommand(app.Document()); }},
      {cmAddTrack, Playback::Stops, [](App&, View& v) { AddTrackCommand(v); }},
      {cmDeleteTrack, Playback::Stops, [](App&, View& v) { DeleteTrackCommand(v); }},
      {cmPlay, Playback::GoesOn, [](App& app, View& v) { Play(app, v, false); }},
      {cmPlayAll, Playback::GoesOn, [](App& app, View& v) { Play(app, v, true); }},
      {cmStop, Playback::Stops, [](App&, View&) {}},
      {cmTempo, Playback::Stops, [](App& app, View&) { SongTempoCommand(app.Document()); }},
      {cmLoopMarked, Playback::GoesOn, [](App& app, View& v) { LoopMarkedCommand(app, v); }},
      {cmFaster, Playback::GoesOn, [](App& app, View&) { ChangeSpeedCommand(app, +1); }},
      {cmSlower, Playback::GoesOn, [](App& app, View&) { ChangeSpeedCommand(app, -1); }},
      {cmSpeedTrainer, Playback::Stops, [](App& app, View&) { SpeedTrainerCommand(app); }},
      {cmMetronome, Playback::GoesOn, [](App& app, View&) { ToggleMetronomeCommand(app); }},
      {cmCountIn, Playback::GoesOn, [](App& app, View&) { ToggleCountInCommand(app); }},
      {cmPlayToGridEnd, Playback::GoesOn, [](App& app, View&) { TogglePlayToGridEndCommand(app); }},
  };
  for (const CommandAction& action : kActions) {
    if (action.command != command) continue;
    // Has to come before run: the action may change the song that is being played or wait in a
    // dialog.
    if (action.playback == Playback::Stops) playback_state_.StopPlayback(*document_);
    action.run(*this, view);
    return true;
  }
  return false;
}

void TTablatureApp::RunShell() {
  // Resume follows whether or not the shell started, with no way out in between, and comes before
  // the message box, which needs the editor's screen back.
  Suspend();
  const platform::ShellResult result = Backend()->RunShell();
  Resume();
  if (!result.started) {
    MessageBox("The shell could not be started: " + result.error, mfError | mfOKButton);
  }
}

void TTablatureApp::Exit() {
  // Only Cancelled keeps the editor open, with the song untouched; any other answer goes on to end
  // the main loop.
  if (AskToSaveModified(*this) == SaveQuery::Cancelled) return;
  EndModal(cmQuit);
}

void TTablatureApp::Terminate() {
  // Asks nothing, unlike Exit: the song is kept without the user's answer, and this must be done
  // before EndModal lets the main loop end.
  KeepSongForExit();
  EndModal(cmQuit);
}
