// Radio buttons: the value is the marked item, which follows the arrow keys.
#include "framework/radio_buttons.h"

TRadioButtons::TRadioButtons(const TRect& bounds, std::vector<std::string> items)
    : TCluster(bounds, std::move(items)) {}

bool TRadioButtons::Mark(int item) {
  return item == value;
}

void TRadioButtons::Press(int item) {
  value = static_cast<uint16_t>(item);
}

void TRadioButtons::MovedTo(int item) {
  value = static_cast<uint16_t>(item);
}

void TRadioButtons::SetData(const void* record) {
  TCluster::SetData(record);
  if (value < strings.size()) sel = value;
}

void TRadioButtons::Draw() {
  DrawBox(" ( ) ", 0x07);
}
