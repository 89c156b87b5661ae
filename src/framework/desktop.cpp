// The desktop and its background pattern.
#include "framework/desktop.h"

// Fills the desktop with its pattern and, after each resize, puts the views marked for centring
// back in the middle.
TBackground::TBackground(const TRect& bounds, uint8_t pattern_char)
    : TView(bounds), pattern(pattern_char) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, GetColor(ThemeColor::Background), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(GetExtent(), 0xB0);
  Insert(background);
}

void TDesktop::ChangeBounds(const TRect& bounds) {
  TGroup::ChangeBounds(bounds);
  ForEach([this](TView* v) {
    TPoint to = v->origin;
    // Uses the size that TGroup::ChangeBounds left: a view 52 wide on a desktop 80 wide goes to x
    // = 14.
    if (v->options & ofCenterX) to.x = (size.x - v->size.x) / 2;
    if (v->options & ofCenterY) to.y = (size.y - v->size.y) / 2;
    if (to != v->origin) v->ChangeBounds(TRect(to, to + v->size));
  });
}
