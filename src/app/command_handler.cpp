// The application's command handler: editing and moving commands go to the
// tablature view as the keys that do the same; file, track, dialog and
// playback commands are carried out here. Every command that changes the
// song, opens a dialog (Title / Comments excepted) or leaves the editor stops
// playback first.
#include <string>

#include "app/command_keys.h"
#include "app/commands.h"
#include "app/config_dialog.h"
#include "app/document_files.h"
#include "app/export_commands.h"
#include "app/help_window.h"
#include "app/new_document.h"
#include "app/playback_commands.h"
#include "app/query_save.h"
#include "app/recovery_file.h"
#include "app/tablature_app.h"
#include "app/title_dialog.h"
#include "app/track_commands.h"
#include "app/undo_commands.h"
#include "document/blank_lines_dialog.h"
#include "document/instrument_dialog.h"
#include "document/marking.h"
#include "document/model/playback_state.h"
#include "document/strings_dialog.h"
#include "document/tablature_view.h"
#include "document/tuning_dialog.h"
#include "framework/message_box.h"
#include "platform/shell.h"

void TTablatureApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  CarryOutHelpEvent(*this, event);
  if (event.what == evCommand &&
      (CarryOutUndoCommand(*this, event.message.command) || CarryOut(event.message.command))) {
    ClearEvent(event);
  }
  RecordUndoStep(*this);
}

bool TTablatureApp::CarryOut(uint16_t command) {
  TTablatureView& view = *Window->View;
  if (const std::optional<uint16_t> key = ForwardedKeyFor(command)) {
    TEvent key_event = KeyEvent(*key);
    view.HandleEvent(key_event);
    return true;
  }
  auto stop = [&view] { StopPlayback(view); };
  switch (command) {
    case cmNew:
      stop();
      if (!QuerySaveModified(*this)) NewDocument(*Window);
      return true;
    case cmOpen:
      stop();
      if (!QuerySaveModified(*this)) OpenDocument(*this);
      return true;
    case cmSave:
      stop();
      SaveDocument(*this, false);
      return true;
    case cmSaveAs:
      stop();
      SaveDocument(*this, true);
      return true;
    case cmExportText:
      stop();
      ExportText(*this, false);
      return true;
    case cmPrint:
      stop();
      ExportText(*this, true);
      return true;
    case cmExportMidi:
      stop();
      ExportMidi(*this);
      return true;
    case cmConfiguration:
      stop();
      RunConfigDialog();
      return true;
    case cmShell:
      stop();
      RunShell();
      return true;
    case cmExit:
      stop();
      Exit();
      return true;
    case cmTerminateRequest:
      stop();
      Terminate();
      return true;
    case cmTitleComments:
      EditTitleComments(*Window);
      return true;
    case cmMarkToggle:
      MarkToggle(view);
      return true;
    case cmCopyNotes:
      CopyNotes(view);
      return true;
    case cmPasteNotes:
      PasteNotes(view);
      return true;
    case cmStrings:
      stop();
      RunStringsDialog(view);
      return true;
    case cmTuning:
      stop();
      RunTuningDialog(view);
      return true;
    case cmInstrument:
      stop();
      RunInstrumentDialog(view);
      return true;
    case cmBlankLines:
      stop();
      RunBlankLinesDialog(view);
      return true;
    case cmVolume:
      stop();
      TrackVolumeCommand(view);
      return true;
    case cmAddTrack:
      stop();
      AddTrackCommand(view);
      return true;
    case cmDeleteTrack:
      stop();
      DeleteTrackCommand(view);
      return true;
    case cmPlay:
      PlayAllTracks = false;
      StartPlayback(view);
      return true;
    case cmPlayAll:
      PlayAllTracks = true;
      StartPlayback(view);
      return true;
    case cmStop:
      stop();
      return true;
    case cmTempo:
      stop();
      SongTempoCommand(view);
      return true;
    default:
      return false;
  }
}

void TTablatureApp::RunShell() {
  Suspend();
  const platform::ShellResult result = platform::RunShell();
  Resume();
  if (!result.started) {
    MessageBox("The shell could not be started: " + result.error, mfError | mfOKButton);
  }
}

void TTablatureApp::Exit() {
  if (QuerySaveModified(*this)) return;
  EndModal(cmQuit);
}

void TTablatureApp::Terminate() {
  TTablatureView& view = *Window->View;
  if (view.Modified) {
    const RecoveryResult saved = SaveRecoveryCopy(view, Window->FileName);
    exit_note_ = saved.saved ? "The modified song was saved as " + saved.path + "."
                             : "The modified song could not be saved: " + saved.message;
  }
  EndModal(cmQuit);
}
