// Building and running the Instrument dialog.
#include "document/instrument_dialog.h"

#include <cstdint>

#include "document/instrument_list.h"
#include "document/model/tab_document.h"
#include "document/tablature_view.h"
#include "document/track_dialog_title.h"
#include "framework/button.h"
#include "framework/check_boxes.h"
#include "framework/dialog.h"
#include "framework/label.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"

namespace {

#pragma pack(push, 1)
// The dialog's data record, in control order:
//
// | offset | size | field           | control                          |
// |--------|------|-----------------|----------------------------------|
// | 0      | 1    | Instrument      | first list: the focused program  |
// | 1      | 1    | MutedInstrument | second list                      |
// | 2      | 2    | Options         | check box word, bit 0 let ring   |
struct InstrumentDialogData {
  uint8_t Instrument;
  uint8_t MutedInstrument;
  uint16_t Options;
};
#pragma pack(pop)
static_assert(sizeof(InstrumentDialogData) == 4);

constexpr uint16_t kLetRingBit = 0x0001;

// A list with its scroll bar at the list's right edge and a label above it.
void InsertInstrumentList(TDialog& dialog, int top, int bottom, const TRect& label_bounds,
                          std::string_view label) {
  auto* bar = new TScrollBar(TRect(32, top, 33, bottom));
  dialog.Insert(bar);
  auto* list = new TInstrumentList(TRect(3, top, 32, bottom), bar);
  dialog.Insert(list);
  dialog.Insert(new TLabel(label_bounds, label, list));
}

TDialog* MakeInstrumentDialog(int track) {
  auto* dialog = new TDialog(TRect(0, 0, 36, 21), TrackDialogTitle(track, "Instrument"));
  dialog->options |= ofCentered;
  InsertInstrumentList(*dialog, 3, 8, TRect(3, 2, 14, 3), "~I~nstrument");
  InsertInstrumentList(*dialog, 10, 15, TRect(3, 9, 20, 10), "~M~uted Instrument");
  dialog->Insert(new TCheckBoxes(TRect(3, 16, 33, 17), {"Let notes ~r~ing"}));
  dialog->Insert(new TButton(TRect(7, 18, 17, 20), "O~K~", cmOK, bfDefault));
  dialog->Insert(new TButton(TRect(19, 18, 29, 20), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

}  // namespace

void RunInstrumentDialog(TTablatureView& view) {
  TabDocument& doc = view.Document;
  const int t = doc.CurTrack;
  InstrumentDialogData data{doc.Instrument[t], doc.MutedInstrument[t],
                            static_cast<uint16_t>(doc.LetRing[t] ? kLetRingBit : 0)};
  if (TProgram::application->ExecuteDialog(MakeInstrumentDialog(t), &data) == cmCancel) return;
  doc.Instrument[t] = data.Instrument;
  doc.MutedInstrument[t] = data.MutedInstrument;
  doc.LetRing[t] = data.Options != 0;
  doc.Modified = true;
}
