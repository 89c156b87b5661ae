// Building and running the one-number dialog.
#include "framework/number_dialog.h"

#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "framework/num_input_line.h"
#include "framework/program.h"

// Lays out a field, its label and two buttons, then lets ExecuteDialog carry one int32_t into the
// field and back out. ExecuteDialog also deletes the dialog, so nothing is freed here.
int32_t RunNumberDialog(int width, std::string_view title, std::string_view label, int32_t min,
                        int32_t max, int32_t initial, int digits) {
  TProgram* app = TProgram::application;
  if (app == nullptr) return -1;
  auto* dialog = new TDialog(TRect(0, 0, width, 7), title);
  dialog->options |= ofCentered;
  auto* field = new TNumInputLine(TRect(3, 3, 10, 4), static_cast<uint16_t>(digits), min, max, 0);
  dialog->Insert(field);
  dialog->Insert(new TLabel(TRect(3, 2, width - 13, 3), label, field));
  dialog->Insert(new TButton(TRect(width - 12, 2, width - 2, 4), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(width - 12, 4, width - 2, 6), "Cancel", cmCancel, bfNormal));
  // Selected last, after the buttons are in.
  field->Select();
  int32_t value = initial;
  const uint16_t result = app->ExecuteDialog(dialog, &value);
  // Cancel leaves value at initial, hence the separate -1; it is unambiguous while min is 0 or
  // more.
  return result == cmCancel ? -1 : value;
}
