// Check boxes: one bit of the value per box.
#include "framework/check_boxes.h"

TCheckBoxes::TCheckBoxes(const TRect& bounds, std::vector<std::string> items)
    : TCluster(bounds, std::move(items)) {}

bool TCheckBoxes::Mark(int item) {
  return item >= 0 && item < 16 && (value >> item) & 1;
}

void TCheckBoxes::Press(int item) {
  if (item >= 0 && item < 16) value ^= static_cast<uint16_t>(1u << item);
}

void TCheckBoxes::Draw() {
  DrawBox(" [ ] ", 'X');
}
