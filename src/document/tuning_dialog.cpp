// Building and running the Tuning dialog, and the two-way link between its
// preset buttons and its note selectors.
#include "document/tuning_dialog.h"

#include <algorithm>
#include <string>

#include "document/model/tab_document.h"
#include "document/note_selector.h"
#include "document/preset_buttons.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "document/tuning_commands.h"
#include "document/tuning_presets.h"
#include "framework/button.h"
#include "framework/label.h"
#include "framework/program.h"

namespace {

// Where string s's selector sits: row s + 2, columns 3..11.
TRect SelectorBounds(int s) {
  // String 6 lands on row 8 and string 1 on row 3, so the strings the track lacks leave the top
  // rows empty.
  return TRect(3, s + 2, 12, s + 3);
}

}  // namespace

TTuningDialog::TTuningDialog(int track, uint8_t tune_strings, bool tune_banjo,
                             TTuningDialogData* record)
    : TDialog(TRect(0, 0, 32, 14), TrackDialogTitle(track, "Tuning")),
      TuneStrings(tune_strings),
      TuneBanjo(tune_banjo),
      record_(record) {
  options |= ofCentered;
  Insert(new TButton(TRect(5, 11, 15, 13), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(17, 11, 27, 13), "Cancel", cmCancel, bfNormal));

  std::vector<std::string> texts;
  for (std::string_view text : PresetButtonTexts(PresetGroupFor(TuneStrings, TuneBanjo))) {
    texts.emplace_back(text);
  }
  // Counted before texts is moved into the buttons, since a moved-from vector no longer tells its
  // size.
  const int rows = static_cast<int>(texts.size());
  auto* presets = new TPresetButtons(TRect(14, 3, 29, 3 + rows), std::move(texts));
  Insert(presets);
  Insert(new TLabel(TRect(14, 2, 21, 3), "Preset", presets));

  // Six strings give 1, five give 2 and four give 3; more than six are held at 1. Insertion runs
  // from string 6 down because the record's Notes do too, and the presets go in earlier because
  // Preset is the record's first field.
  const int lowest_string = std::max(1, 7 - static_cast<int>(TuneStrings));
  for (int s = 6; s >= lowest_string; --s) Insert(new TNoteSelector(SelectorBounds(s)));

  presets->Select();
}

// Both commands take the same round trip: GetData brings the controls' state into the record, one
// half is recomputed from the other, and SetData shows the result.
void TTuningDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what != evCommand || record_ == nullptr) return;
  const PresetGroup group = PresetGroupFor(TuneStrings, TuneBanjo);
  switch (event.message.command) {
    case cmNoteChanged:
      GetData(record_);
      // MatchPreset gives -1 when the notes fit no preset, which takes the mark off the buttons.
      record_->Preset = static_cast<int16_t>(MatchPreset(group, record_->Notes, TuneStrings));
      break;
    case cmPresetChosen:
      GetData(record_);
      CopyPresetNotes(group, record_->Preset, record_->Notes);
      break;
    default:
      // Other commands leave here unredrawn and uncleared.
      return;
  }
  SetData(record_);
  DrawView();
  ClearEvent(event);
}

std::optional<std::array<int8_t, 7>> AskTrackTuning(const TabDocument& doc, int t) {
  TTuningDialogData data{};
  data.Preset = -1;
  const std::array<uint8_t, 6> notes = TuningNotesFromOffsets(doc.Tuning[t]);
  std::copy(notes.begin(), notes.end(), data.Notes);

  // The dialog and ExecuteDialog must share this one record, because HandleEvent rewrites it while
  // the dialog runs.
  auto* dialog = new TTuningDialog(t, doc.Strings[t], doc.Banjo[t], &data);
  if (TProgram::application->ExecuteDialog(dialog, &data) == cmCancel) return std::nullopt;

  // Starts from the old offsets so that the unused index 0 keeps its value; strings 1 to 6 are
  // overwritten.
  std::array<int8_t, 7> tuning = doc.Tuning[t];
  OffsetsFromTuningNotes(data.Notes, tuning);
  return tuning;
}

void RunTuningDialog(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const std::optional<std::array<int8_t, 7>> tuning = AskTrackTuning(doc, doc.CurTrack);
  if (!tuning) return;
  doc.Tuning[doc.CurTrack] = *tuning;
  view.Redraw();
  doc.Modified = true;
}
