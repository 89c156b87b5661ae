// The logical 80 x 25 text screen every back end shows: one code page 437
// character byte and one VGA attribute byte per cell.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;

// One screen cell.
//   ch   : code page 437 character (128..152 and 160..168 are the program's glyphs)
//   attr : VGA attribute, background in bits 4..7 (bit 7 = bright background,
//          never blink), foreground in bits 0..3
struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

// Cells in row-major order: index = y * kScreenWidth + x.
using ScreenImage = std::array<ScreenCell, kScreenWidth * kScreenHeight>;

// Where the hardware-style text cursor stands and whether it shows.
struct CursorState {
  int x = 0;
  int y = 0;
  bool visible = false;
  bool operator==(const CursorState&) const = default;
};

}  // namespace platform
