// Choosing a track's layout and tuning from its string names.
#include "files/text_import_layout.h"

#include "document/model/string_presets.h"
#include "document/model/tab_document.h"

namespace files::text_import {
namespace {

int OpenPitch(int choice, int s) {
  return StandardTuning[s] + StringsChoices[choice].tuning[s];
}

// Semitones from pitch class pc to the nearest pitch of that class, seen from
// pitch: -6..5 (a tritone is taken downwards).
int NearestStep(int pitch, int pc) {
  int step = ((pc - pitch) % 12 + 12) % 12;
  if (step >= 6) step -= 12;
  return step;
}

int Distance(int choice, int rows, const std::array<int, 6>& pitch_classes) {
  int total = 0;
  for (int r = 0; r < rows; ++r) {
    if (pitch_classes[r] < 0) continue;
    const int step = NearestStep(OpenPitch(choice, 7 - rows + r), pitch_classes[r]);
    total += step < 0 ? -step : step;
  }
  return total;
}

}  // namespace

TrackLayout LayoutFromNames(int rows, const std::array<int, 6>& pitch_classes) {
  TrackLayout layout;
  if (rows == 4) {
    layout.choice = 0;
  } else if (rows == 5) {
    layout.choice = Distance(2, rows, pitch_classes) < Distance(1, rows, pitch_classes) ? 2 : 1;
  } else {
    layout.choice = 3;
    rows = 6;
  }
  layout.tuning = StringsChoices[layout.choice].tuning;
  for (int r = 0; r < rows; ++r) {
    if (pitch_classes[r] < 0) continue;
    const int s = 7 - rows + r;
    const int pitch = OpenPitch(layout.choice, s);
    layout.tuning[s] =
        static_cast<int8_t>(pitch + NearestStep(pitch, pitch_classes[r]) - StandardTuning[s]);
  }
  return layout;
}

}  // namespace files::text_import
