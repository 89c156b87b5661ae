// The Tuning dialog of the Track menu: one note selector per string of the
// current track and a column of named tunings for its layout. The presets
// follow the selectors (the matching one is marked) and the selectors follow
// the presets (choosing one copies its notes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "framework/dialog.h"

class TTablatureView;
struct TabDocument;

#pragma pack(push, 1)
// The dialog's data record, in control order (the buttons and the label carry
// no data):
//
// | offset | size | field    | control                                      |
// |--------|------|----------|----------------------------------------------|
// | 0      | 2    | Preset   | preset buttons: marked index, -1 for none    |
// | 2      | 6    | Notes    | note selectors: strings 6, 5, 4, 3, 2, 1     |
//
// A track with fewer strings has fewer selectors; the bytes of the strings it
// lacks are carried along untouched by the controls.
struct TTuningDialogData {
  int16_t Preset;
  uint8_t Notes[6];
};
#pragma pack(pop)
static_assert(sizeof(TTuningDialogData) == 8);

class TTuningDialog : public TDialog {
 public:
  // A dialog for track `track` with tune_strings strings. record is the one
  // the dialog is executed with; the dialog reads and rewrites it while it
  // runs, so a chosen preset's notes for unused strings reach the caller too.
  TTuningDialog(int track, uint8_t tune_strings, bool tune_banjo, TTuningDialogData* record);

  uint8_t TuneStrings;
  bool TuneBanjo;

  // After the framework's handling: cmNoteChanged marks the preset that
  // matches the notes (or none); cmPresetChosen copies the marked preset's
  // notes into the selectors.
  void HandleEvent(TEvent& event) override;

 private:
  TTuningDialogData* record_;
};

// Runs the dialog for track t of doc and returns the offsets of strings 1..6
// (index 0 unused) that OK chose, or nothing on Cancel. The song is not
// touched.
std::optional<std::array<int8_t, 7>> AskTrackTuning(const TabDocument& doc, int t);

// The handler of the Track menu's Tuning command: runs the dialog for the
// current track and, on OK, writes all six tuning offsets, redraws the view
// and sets Modified. Cancel changes nothing.
void RunTuningDialog(TTablatureView& view);
