// Where the 720 x 400 picture of the screen stands inside a window of any
// size, and which cell a window pixel falls on. Pure arithmetic.
#pragma once

namespace platform::window {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture's place in a window of the given size, centred. In a window
// the picture is scaled by the largest whole number that fits (exact pixels);
// in a window smaller than the picture, or at full screen (`four_by_three`),
// it is fitted into the window with the 4:3 shape of a VGA monitor (full
// screen) or its own shape (small window). Empty for an empty window.
PixelRect PlacePicture(int window_width, int window_height, bool four_by_three);

// The cell under a window pixel. With `pin` a point outside the picture is
// moved to its nearest edge cell; without it the answer is false there.
bool CellAt(const PixelRect& picture, int px, int py, bool pin, int* cell_x, int* cell_y);

}  // namespace platform::window
