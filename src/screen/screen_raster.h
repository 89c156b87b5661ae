// Turns the 80 x 25 text screen into pixels the way a colour VGA text mode
// shows it: 9 x 16 pixel cells (720 x 400), the 16-colour palette, the 8 x 16
// screen font with a ninth pixel column, and the underline-style text cursor.
// Pure: no window, no clock; the window back end shows what this draws.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/screen_image.h"

namespace platform {

constexpr int kCellPixelWidth = 9;
constexpr int kCellPixelHeight = 16;
constexpr int kRasterWidth = kScreenWidth * kCellPixelWidth;     // 720
constexpr int kRasterHeight = kScreenHeight * kCellPixelHeight;  // 400

// The cursor covers these pixel rows of its cell, as in the 80 x 25 mode.
constexpr int kCursorFirstRow = 13;
constexpr int kCursorLastRow = 14;

// 0x00RRGGBB of the 16 text colours, by colour number.
extern const std::array<uint32_t, 16> kVgaPalette;

// The font a raster draws with: 256 glyphs of 16 row bytes, MSB leftmost.
using FontTable = const uint8_t (*)[16];

// Draws one cell at pixels (top-left of the cell), rows `pitch` pixels apart.
// The foreground is the low four attribute bits, the background the high
// four (bit 7 a bright background, never blink). The ninth column repeats the
// eighth for the line-drawing codes 192..223 and is background otherwise.
// With `cursor_on` the cursor rows are drawn in the foreground colour.
void RasteriseCell(const ScreenCell& cell, bool cursor_on, FontTable font, uint32_t* pixels,
                   int pitch);

// A rectangle of cells: columns x .. x + width - 1, rows y .. y + height - 1.
struct CellRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const CellRect&) const = default;
};

// A 720 x 400 picture of the screen that redraws only what changed.
class ScreenRaster {
 public:
  explicit ScreenRaster(FontTable font);

  // Brings the picture up to date with the image, the cursor and the blink
  // phase (`blink_on`: the cursor is in its visible half of the blink).
  // Returns the cells redrawn, as runs of changed cells per row, or the whole
  // screen after construction or Invalidate.
  const std::vector<CellRect>& Update(const ScreenImage& image, const CursorState& cursor,
                                      bool blink_on);

  // The next Update draws every cell.
  void Invalidate() { valid_ = false; }

  // 0x00RRGGBB pixels, row-major, kRasterWidth per row.
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  FontTable font_;
  std::vector<uint32_t> pixels_;
  ScreenImage drawn_{};
  int cursor_cell_ = -1;  // index of the cell drawn with the cursor, or -1
  bool valid_ = false;
  std::vector<CellRect> changed_;
};

}  // namespace platform
