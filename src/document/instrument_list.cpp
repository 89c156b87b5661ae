// The list's data record is the program number itself, so a dialog record
// holds the chosen instrument as one byte.
#include "document/instrument_list.h"

#include <cstdint>

#include "document/gm_instrument_names.h"

TInstrumentList::TInstrumentList(const TRect& bounds, TScrollBar* v_scroll_bar)
    : TListViewer(bounds, 1, nullptr, v_scroll_bar) {
  SetRange(kProgramCount);
}

size_t TInstrumentList::DataSize() {
  return 1;
}

void TInstrumentList::GetData(void* record) {
  *static_cast<uint8_t*>(record) = static_cast<uint8_t>(focused);
}

void TInstrumentList::SetData(const void* record) {
  FocusItemNum(*static_cast<const uint8_t*>(record));
}

std::string TInstrumentList::GetText(int item, int max_chars) {
  std::string text = InstrumentItemText(item);
  if (max_chars >= 0 && text.size() > static_cast<size_t>(max_chars)) text.resize(max_chars);
  return text;
}
