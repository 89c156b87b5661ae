// Integer arithmetic throughout, so that a whole-number scale maps every
// screen pixel to exactly scale x scale window pixels.
#include "window/window_layout.h"

#include <algorithm>

#include "screen/screen_raster.h"

namespace platform::window {

// Places the picture in the window and maps window pixels back to cells. PlacePicture picks a
// whole-number scale or a fitted shape and centres the result; CellAt takes that rectangle, so
// both must work from the same window size. An empty rectangle holds no cell, even with pin.
PixelRect PlacePicture(int window_width, int window_height, bool four_by_three) {
  if (window_width <= 0 || window_height <= 0) return {};
  int width = 0;
  int height = 0;
  const int scale = std::min(window_width / kRasterWidth, window_height / kRasterHeight);
  if (!four_by_three && scale >= 1) {
    width = kRasterWidth * scale;
    height = kRasterHeight * scale;
  } else {
    // Shape w : h, either 4 : 3 or 720 : 400.
    const int shape_w = four_by_three ? 4 : kRasterWidth;
    const int shape_h = four_by_three ? 3 : kRasterHeight;
    // Cross-multiplied to compare shapes without division. A 1920 x 1080 window at 4:3 gives 5760
    // against 4320, so height rules and the width is 1440.
    if (static_cast<long>(window_width) * shape_h <= static_cast<long>(window_height) * shape_w) {
      width = window_width;
      height = static_cast<int>(static_cast<long>(window_width) * shape_h / shape_w);
    } else {
      height = window_height;
      width = static_cast<int>(static_cast<long>(window_height) * shape_w / shape_h);
    }
    // Division can round a side to nothing: a window 1 wide gives height 400 / 720 = 0.
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

bool CellAt(const PixelRect& picture, int px, int py, bool pin, int* cell_x, int* cell_y) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  const long rx = static_cast<long>(px - picture.x) * kScreenWidth;
  const long ry = static_cast<long>(py - picture.y) * kScreenHeight;
  // Division truncates toward zero, so a point just left of the picture would otherwise land in
  // cell 0 and count as inside.
  int x = rx < 0 ? -1 : static_cast<int>(rx / picture.width);
  int y = ry < 0 ? -1 : static_cast<int>(ry / picture.height);
  const bool inside = x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  if (!inside && !pin) return false;
  *cell_x = std::clamp(x, 0, kScreenWidth - 1);
  *cell_y = std::clamp(y, 0, kScreenHeight - 1);
  return true;
}

}  // namespace platform::window
