// The desktop and its background pattern.
#include "framework/desktop.h"

// Paints the area behind the windows with one repeated character, using a view the desktop creates
// for itself.
TBackground::TBackground(const TRect& bounds, uint8_t pattern_char)
    : TView(bounds), pattern(pattern_char) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, GetColor(ThemeColor::Background), size.x);
  // One prepared row serves for the full height.
  WriteLine(0, 0, size.x, size.y, b);
}

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(GetExtent(), 0xB0);
  Insert(background);
}
