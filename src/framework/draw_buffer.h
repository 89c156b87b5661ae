// One line of cells that a view fills before writing it to the screen, with
// helpers for plain text and for "~x~" text whose marked part is highlighted.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen_image.h"

class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 256;

  // Writes `count` copies of ch with attr from column `indent`.
  void MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
  // Writes the text with attr; returns the number of cells written.
  int MoveStr(int indent, std::string_view text, uint8_t attr);
  // Writes the text without its '~' marks: the parts between two marks in
  // `hot`, the rest in `normal`. Returns the number of cells written.
  int MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot);
  // Copies `count` cells.
  void MoveBuf(int indent, const platform::ScreenCell* cells, int count);
  // Changes one cell's attribute or character only.
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, uint8_t ch);

  platform::ScreenCell& operator[](int i) { return cells_[static_cast<size_t>(i)]; }
  const platform::ScreenCell& operator[](int i) const { return cells_[static_cast<size_t>(i)]; }
  const platform::ScreenCell* data() const { return cells_.data(); }

 private:
  std::array<platform::ScreenCell, kMaxWidth> cells_{};
};
