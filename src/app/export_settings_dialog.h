// The settings asked before a text export or a print: line width, line and
// page breaks, and which tracks are written.
#pragma once

#include <cstdint>

#include "files/text_export.h"
#include "framework/dialog.h"

#pragma pack(push, 1)
// The dialog's data record, in control order:
//
// | offset | size | field       | control                                       |
// |--------|------|-------------|-----------------------------------------------|
// | 0      | 4    | LineWidth   | numeric field kMinLineWidth..kMaxLineWidth    |
// | 4      | 2    | Options     | check boxes: eoBreakAtBar, eoPageBreaks       |
// | 6      | 4    | PageLength  | numeric field kMinPageLength..kMaxPageLength  |
// | 10     | 2    | TrackChoice | radio buttons: 0 all tracks, 1 current track  |
struct TExportSettingsRecord {
  int32_t LineWidth;
  uint16_t Options;
  int32_t PageLength;
  uint16_t TrackChoice;
};
#pragma pack(pop)
static_assert(sizeof(TExportSettingsRecord) == 12);

// "Export - Settings" or "Print - Settings"; the line width has the focus.
class TExportSettingsDialog : public TDialog {
 public:
  explicit TExportSettingsDialog(bool ToPrinter);
};

// Runs the dialog starting from settings; false when it was cancelled
// (settings then unchanged), true with the chosen settings stored.
bool RunExportSettingsDialog(bool ToPrinter, files::TExportSettings& settings);
