// The practice commands of the Play menu and the Speed trainer dialog.
#include "app/practice_commands.h"

#include <algorithm>
#include <string>

#include "app/commands.h"
#include "app/config_file.h"
#include "app/playback_commands.h"
#include "app/practice_settings.h"
#include "app/tablature_app.h"
#include "document/model/editor_document.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "framework/menu.h"
#include "framework/menu_bar.h"
#include "framework/message_box.h"
#include "framework/num_input_line.h"
#include "framework/program.h"

namespace {

// The last column of the bar that holds column.
int BarEnd(const TabDocument& doc, int column) {
  // The scan starts at column itself, so a cursor already on the bar's last column gets that
  // column back. A final bar with no end flag runs to ColumnLimit.
  for (int k = column; k <= ColumnLimit; ++k) {
    if (EndsBar(doc.ColumnFlags[k])) return k;
  }
  return ColumnLimit;
}

// A failed save only shows its message. The new values stay in Config and remain in force for this
// run.
void SaveAndTell() {
  const ConfigSaveResult saved = SaveConfig();
  if (!saved.ok) MessageBox(saved.message.text, mfError | mfOKButton);
}

// Keeps the changed settings: in the file at once when nothing plays, else
// once playback has stopped (no file write and no message box while the
// song plays).
void Keep(TTablatureApp& app, const PracticeSettings& settings) {
  // Must come first: SaveConfig and ShowPracticeSwitches both work from the global Config, not
  // from the settings passed in here.
  WritePracticeSettings(settings, Config);
  if (app.PlayState().Playing) {
    app.Playback().DeferSettingsSave();
  } else {
    SaveAndTell();
  }
  if (app.menuBar != nullptr && app.menuBar->menu != nullptr)
    ShowPracticeSwitches(*app.menuBar->menu);
}

// Walks submenus as well and does not stop at a match, so every item carrying the command gets the
// label.
void SetKeyLabel(TMenu& menu, uint16_t command, const std::string& label) {
  for (TMenuItem& item : menu.items) {
    if (item.subMenu) SetKeyLabel(*item.subMenu, command, label);
    if (item.command == command) item.keyLabel = label;
  }
}

// With key "F9" the label is "F9 on" or plain "F9", so the shortcut stays readable in both states.
// Without a key it is "on" or nothing.
std::string Switch(bool on, const std::string& key) {
  if (key.empty()) return on ? "on" : "";
  return on ? key + " on" : key;
}

// The dialog's record: the three percentages and the one check box.
struct TTrainerRecord {
  // The fields stand in the order in which the dialog inserts its controls, and
  // SpeedTrainerCommand fills them by position. A change to one order has to be made in all three
  // places.
  int32_t Start;
  int32_t Step;
  int32_t Target;
  uint16_t On;
};

class TSpeedTrainerDialog : public TDialog {
 public:
  TSpeedTrainerDialog() : TDialog(TRect(0, 0, 46, 13), "Speed trainer") {
    options |= ofCentered;
    Field(2, "~S~tart speed (25 to 200 %)", sound::kMinSpeedPercent, sound::kMaxSpeedPercent);
    Field(4, "Faster after each ~p~ass by (%)", 1, kMaxTrainerStep);
    Field(6, "~T~arget speed (25 to 200 %)", sound::kMinSpeedPercent, sound::kMaxSpeedPercent);
    Insert(new TCheckBoxes(TRect(3, 8, 30, 9), {"~U~se it when looping"}));
    Insert(new TButton(TRect(32, 8, 42, 10), "O~K~", cmOK, bfDefault));
    Insert(new TButton(TRect(32, 10, 42, 12), "Cancel", cmCancel, bfNormal));
    SelectNext(false);
  }

 private:
  // The field is created before its label because the label takes a pointer to it.
  void Field(int row, const char* label, int min, int max) {
    auto* field = new TNumInputLine(TRect(35, row, 41, row + 1), 3, min, max, 0);
    Insert(field);
    Insert(new TLabel(TRect(2, row, 34, row + 1), label, field));
  }
};

}  // namespace

// The mark may lie on either side of the cursor: mark 12 with cursor 5 gives columns 5 to 12.
// Clamping to 1 keeps a marked range's first column above 0, since a first column of 0 means no
// loop.
sound::LoopRange LoopOfCursor(const TabDocument& doc) {
  const int cursor = std::clamp<int>(doc.CurColumn, 1, ColumnLimit);
  if (doc.Marking) {
    const int mark = std::clamp<int>(doc.MarkColumn, 1, ColumnLimit);
    return {std::min(mark, cursor), std::max(mark, cursor), 0};
  }
  return {doc.BarStart(cursor), BarEnd(doc, cursor), 0};
}

// The range is taken before anything else, because the steps below clear the mark and move the
// cursor that it is computed from.
void LoopMarkedCommand(TTablatureApp& app, TTablatureView& view) {
  TabDocument& doc = app.Document();
  const sound::LoopRange loop = LoopOfCursor(doc);
  // StartPlayback returns at once while Playing is set, so a song under way has to be stopped
  // first.
  app.PlayState().StopPlayback(doc);
  // Playing moves the cursor, and a mark runs to the cursor: the loop ends
  // the mark as it takes its range.
  if (doc.Marking) {
    doc.Marking = false;
    TView::DisableCommand(cmCopyNotes);
  }
  // Playback starts from the cursor, so it is put on the loop's first column before StartPlayback.
  doc.CurColumn = static_cast<int16_t>(loop.first);
  // EditorPlayback keeps a copy of this display and calls it from later steps and from Stop. The
  // lambda holds view by reference, so the view has to outlive that use.
  const PlaybackDisplay display{
      sound::FollowInView(view.Document.LeftColumn, view.LastVisibleColumn),
      [&view] { view.Redraw(); }};
  // The loop's first column comes into sight as a jump back would bring it.
  display.follow(doc.CurColumn, sound::ColumnMove::kJumpedBack);
  app.Playback().StartPlayback(doc, display, loop);
  // StartPlayback redraws only once playback is armed. Without a configured sound card it returns
  // early, and this call still shows the cleared mark and the moved cursor.
  view.Redraw();
}

// Starts from the configured speed: 100 with direction 1 becomes 105, and at the 200 limit another
// step up leaves 200.
void ChangeSpeedCommand(TTablatureApp& app, int direction) {
  PracticeSettings settings = ReadPracticeSettings(Config);
  settings.speed_percent =
      sound::ClampSpeed(settings.speed_percent + direction * sound::kSpeedStepPercent);
  // Does nothing when no song plays. The new speed then takes effect through Config, which
  // StartPlayback reads.
  app.Playback().SetSpeed(settings.speed_percent);
  Keep(app, settings);
}

void ToggleMetronomeCommand(TTablatureApp& app) {
  PracticeSettings settings = ReadPracticeSettings(Config);
  settings.metronome = !settings.metronome;
  app.Playback().SetMetronome(settings.metronome);
  Keep(app, settings);
}

// Unlike speed and metronome, this is not passed to the running sequencer. It counts from the next
// StartPlayback, which reads the settings afresh.
void ToggleCountInCommand(TTablatureApp& app) {
  PracticeSettings settings = ReadPracticeSettings(Config);
  settings.count_in = !settings.count_in;
  Keep(app, settings);
}

void TogglePlayToGridEndCommand(TTablatureApp& app) {
  PracticeSettings settings = ReadPracticeSettings(Config);
  settings.play_to_grid_end = !settings.play_to_grid_end;
  Keep(app, settings);
}

void SpeedTrainerCommand(TTablatureApp& app) {
  PracticeSettings settings = ReadPracticeSettings(Config);
  TTrainerRecord record{settings.trainer.start, settings.trainer.step, settings.trainer.target,
                        static_cast<uint16_t>(settings.trainer_on ? 1 : 0)};
  // Cancel leaves before anything is written, so Config and the file keep their old values.
  if (app.ExecuteDialog(new TSpeedTrainerDialog, &record) == cmCancel) return;
  // The numbers are limited again here, so what reaches Config does not depend on the dialog's own
  // range checks.
  settings.trainer = {sound::ClampSpeed(record.Start),
                      std::clamp<int>(record.Step, 1, kMaxTrainerStep),
                      sound::ClampSpeed(record.Target)};
  // Bit 0 belongs to the first check box, the only one in the dialog.
  settings.trainer_on = (record.On & 1) != 0;
  Keep(app, settings);
}

// Taking the flag also clears it, so Idle can call this on every round: the file is written once,
// and a failure is told once rather than repeatedly.
void SaveDeferredPracticeSettings(TTablatureApp& app) {
  if (app.Playback().TakeDeferredSettingsSave()) SaveAndTell();
}

// Reads Config rather than the sequencer, so callers must have written a change there first, as
// Keep does.
void ShowPracticeSwitches(TMenu& menu) {
  const PracticeSettings settings = ReadPracticeSettings(Config);
  SetKeyLabel(menu, cmMetronome, Switch(settings.metronome, "F9"));
  SetKeyLabel(menu, cmCountIn, Switch(settings.count_in, ""));
  SetKeyLabel(menu, cmPlayToGridEnd, Switch(settings.play_to_grid_end, ""));
}
