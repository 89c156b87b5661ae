// Cell drawing works a row byte at a time with the two colours looked up
// once per cell; a full screen is 2,000 cells of 144 pixels.
#include "screen/screen_raster.h"

#include <cstddef>

namespace platform {

const std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

constexpr uint8_t kFirstLineDrawing = 192;
constexpr uint8_t kLastLineDrawing = 223;

}  // namespace

void RasteriseCell(const ScreenCell& cell, bool cursor_on, FontTable font, uint32_t* pixels,
                   int pitch) {
  const uint32_t fg = kVgaPalette[cell.attr & 0x0F];
  // attr is unsigned, so the shift leaves 0..15 and needs no mask: 0x1F gives background 1
  // (0x0000AA) and foreground 15 (0xFFFFFF).
  const uint32_t bg = kVgaPalette[cell.attr >> 4];
  const uint8_t* glyph = font[cell.ch];
  const bool ninth_repeats = cell.ch >= kFirstLineDrawing && cell.ch <= kLastLineDrawing;
  for (int row = 0; row < kCellPixelHeight; ++row) {
    uint32_t* out = pixels + row * pitch;
    if (cursor_on && row >= kCursorFirstRow && row <= kCursorLastRow) {
      for (int col = 0; col < kCellPixelWidth; ++col) out[col] = fg;
      continue;
    }
    const uint8_t bits = glyph[row];
    for (int col = 0; col < 8; ++col) out[col] = (bits & (0x80 >> col)) ? fg : bg;
    out[8] = ninth_repeats && (bits & 0x01) ? fg : bg;
  }
}

ScreenRaster::ScreenRaster(FontTable font)
    : font_(font), pixels_(static_cast<std::size_t>(kRasterWidth) * kRasterHeight, 0) {}

// The result refers to changed_, which the next call clears, so a caller must use or copy it
// before then.
const std::vector<CellRect>& ScreenRaster::Update(const ScreenImage& image,
                                                  const CursorState& cursor, bool blink_on) {
  changed_.clear();
  const bool cursor_inside =
      cursor.x >= 0 && cursor.x < kScreenWidth && cursor.y >= 0 && cursor.y < kScreenHeight;
  // An index of -1 equals no cell, so a hidden cursor, the dark blink phase and a position off the
  // screen all take one path. Column 5 in row 2 gives 165.
  const int cursor_cell =
      cursor.visible && blink_on && cursor_inside ? cursor.y * kScreenWidth + cursor.x : -1;
  const bool all = !valid_;
  for (int y = 0; y < kScreenHeight; ++y) {
    int run_start = -1;
    // At the extra step past the last column redraw stays false, which closes a run that reaches
    // the right edge.
    for (int x = 0; x <= kScreenWidth; ++x) {
      bool redraw = false;
      if (x < kScreenWidth) {
        // The index assumes rows of 80 cells and does not ask image.Width(), so the image must be
        // 80 x 25.
        const int i = y * kScreenWidth + x;
        const bool with_cursor = i == cursor_cell;
        // When the cursor moves, the last test holds for both its old and its new cell, so one is
        // wiped and the other drawn even if their text is unchanged.
        redraw = all || image[i] != drawn_[i] || with_cursor != (i == cursor_cell_);
        if (redraw) {
          RasteriseCell(image[i], with_cursor, font_,
                        pixels_.data() +
                            static_cast<std::size_t>(y) * kCellPixelHeight * kRasterWidth +
                            x * kCellPixelWidth,
                        kRasterWidth);
          drawn_[i] = image[i];
        }
      }
      if (redraw && run_start < 0) run_start = x;
      if (!redraw && run_start >= 0) {
        // Changed columns 3..5 are closed at x = 6 as {3, y, 3, 1}.
        changed_.push_back({run_start, y, x - run_start, 1});
        run_start = -1;
      }
    }
  }
  cursor_cell_ = cursor_cell;
  valid_ = true;
  if (all) changed_.assign(1, CellRect{0, 0, kScreenWidth, kScreenHeight});
  return changed_;
}

}  // namespace platform
