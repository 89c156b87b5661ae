// The small modal dialogs behind the grid's Ctrl+R, Ctrl+T, Ctrl+O and
// Tab / Ctrl+I keys. Each returns the confirmed number or -1, and changes
// nothing itself: the view stores the answer.
#include "document/track_effect_dialogs.h"

#include "document/instrument_list.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "framework/number_dialog.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"

namespace {

constexpr uint8_t kProgramBits = 0x7F;
constexpr uint8_t kNoRingBit = 0x80;  // set: the notes of the instrument do not ring
constexpr uint16_t kLetRingBox = 0x0001;

// The record of the instrument change dialog, in the order of its controls.
//   byte 0      the focused program of the list (0..127)
//   bytes 1..2  check-box word, bit 0 = "Let notes ring"
#pragma pack(push, 1)
struct InstrumentChangeRecord {
  uint8_t program;
  uint16_t boxes;
};
#pragma pack(pop)
static_assert(sizeof(InstrumentChangeRecord) == 3);

TDialog* MakeInstrumentChangeDialog() {
  auto* dialog = new TDialog(TRect(0, 0, 36, 14), "Insert Instrument Change");
  dialog->options |= ofCentered;

  auto* scroll_bar = new TScrollBar(TRect(32, 3, 33, 8));
  dialog->Insert(scroll_bar);
  auto* list = new TInstrumentList(TRect(3, 3, 32, 8), scroll_bar);
  dialog->Insert(list);
  dialog->Insert(new TLabel(TRect(3, 2, 14, 3), "~I~nstrument", list));
  dialog->Insert(new TCheckBoxes(TRect(3, 9, 33, 10), {"Let notes ~r~ing"}));
  dialog->Insert(new TButton(TRect(7, 11, 17, 13), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(19, 11, 29, 13), "Cancel", cmCancel, bfNormal));
  list->Select();
  return dialog;
}

}  // namespace

int RunInstrumentChangeDialog(uint8_t value) {
  TProgram* app = TProgram::application;
  if (app == nullptr) return -1;
  InstrumentChangeRecord record{static_cast<uint8_t>(value & kProgramBits),
                                static_cast<uint16_t>((value & kNoRingBit) ? 0 : kLetRingBox)};
  const uint16_t command = app->ExecuteDialog(MakeInstrumentChangeDialog(), &record);
  if (command == cmCancel) return -1;
  const uint8_t program = record.program & kProgramBits;
  return (record.boxes & kLetRingBox) ? program : program | kNoRingBit;
}

int RunKeyDialog(ViewKeyOutcome request, int initial) {
  switch (request) {
    case ViewKeyOutcome::NeedsRepeatDialog:
      return RunNumberDialog(42, "Repeat", "~N~umber of times to repeat", 1, 15, initial, 2);
    case ViewKeyOutcome::NeedsTempoDialog:
      return RunNumberDialog(33, "Insert Tempo Change", "~C~hange tempo to", 30, 250, initial, 3);
    case ViewKeyOutcome::NeedsVolumeDialog:
      return RunNumberDialog(34, "Insert Volume Change", "~C~hange volume to", 0, 127, initial, 3);
    case ViewKeyOutcome::NeedsInstrumentDialog:
      return RunInstrumentChangeDialog(static_cast<uint8_t>(initial));
    default:
      return -1;
  }
}
