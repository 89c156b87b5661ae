// Line filling for Draw methods; everything is cut at the buffer's width.
#include "framework/draw_buffer.h"

// Fills cells from column indent onward, with later calls overwriting what earlier ones left.
// Columns left of 0 are skipped but still counted, so text placed at -2 appears from its third
// character and the number returned includes the two hidden ones. Reaching kMaxWidth ends the
// loop, and the count stops there.
void TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxWidth; ++i) {
    if (i >= 0) cells_[static_cast<size_t>(i)] = {ch, attr};
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr) {
  int written = 0;
  for (char c : text) {
    const int i = indent + written;
    if (i >= kMaxWidth) break;
    if (i >= 0) cells_[static_cast<size_t>(i)] = {static_cast<uint8_t>(c), attr};
    ++written;
  }
  return written;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot) {
  int written = 0;
  bool in_hot = false;
  for (char c : text) {
    if (c == '~') {
      // A mark takes up no column: "~F~iles" fills five cells, F in hot and the rest in normal. An
      // unpaired mark leaves everything after it hot.
      in_hot = !in_hot;
      continue;
    }
    const int i = indent + written;
    if (i >= kMaxWidth) break;
    if (i >= 0) cells_[static_cast<size_t>(i)] = {static_cast<uint8_t>(c), in_hot ? hot : normal};
    ++written;
  }
  return written;
}

void TDrawBuffer::MoveBuf(int indent, const platform::ScreenCell* cells, int count) {
  for (int k = 0; k < count; ++k) {
    const int i = indent + k;
    if (i >= kMaxWidth) break;
    if (i >= 0) cells_[static_cast<size_t>(i)] = cells[k];
  }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxWidth) cells_[static_cast<size_t>(indent)].attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t ch) {
  if (indent >= 0 && indent < kMaxWidth) cells_[static_cast<size_t>(indent)].ch = ch;
}
