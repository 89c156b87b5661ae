// Scroll bar drawing, value changes with their broadcast, and the mouse
// (arrows and page areas repeat while held, the thumb follows a drag) and
// keyboard handling.
#include "framework/scroll_bar.h"

#include <algorithm>

#include "framework/group.h"
#include "screen/key_codes.h"

namespace {

constexpr uint8_t kUpArrow = 0x1E;
constexpr uint8_t kDownArrow = 0x1F;
constexpr uint8_t kLeftArrow = 0x11;
constexpr uint8_t kRightArrow = 0x10;
constexpr uint8_t kPage = 0xB1;
constexpr uint8_t kThumb = 0xFE;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  eventMask |= evMouseAuto | evMouseMove | evMouseUp;
  // Both edges growing moves the bar, one edge growing stretches it. When the owner gets 5 wider
  // and 3 taller, a vertical bar moves 5 right and gets 3 longer.
  growMode =
      IsVertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

// The other setters all come through here. A change of the steps alone neither redraws nor
// broadcasts, while a narrower range can do both: SetRange(0, 5) with value 9 moves the value to
// 5.
void TScrollBar::SetParams(int new_value, int min, int max, int page_step, int arrow_step) {
  // std::clamp needs its lower bound not to exceed the upper one.
  if (max < min) max = min;
  new_value = std::clamp(new_value, min, max);
  const int old_value = value;
  const bool changed = new_value != value || min != minVal || max != maxVal;
  value = new_value;
  minVal = min;
  maxVal = max;
  pgStep = page_step;
  arStep = arrow_step;
  if (changed) DrawView();
  // Sent after all fields are stored, so a handler of the broadcast reads the new value and range
  // from the bar.
  if (old_value != new_value) ScrollDraw();
}

void TScrollBar::SetRange(int min, int max) {
  SetParams(value, min, max, pgStep, arStep);
}

void TScrollBar::SetValue(int new_value) {
  SetParams(new_value, minVal, maxVal, pgStep, arStep);
}

void TScrollBar::SetStep(int page_step, int arrow_step) {
  SetParams(value, minVal, maxVal, page_step, arrow_step);
}

void TScrollBar::ScrollDraw() {
  Message(owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(ScrollPart part) {
  switch (part) {
    case ScrollPart::LeftArrow:
      return -arStep;
    case ScrollPart::RightArrow:
      return arStep;
    case ScrollPart::PageLeft:
      return -pgStep;
    case ScrollPart::PageRight:
      return pgStep;
    case ScrollPart::Thumb:
      return 0;
  }
  return 0;
}

int TScrollBar::ThumbPos() const {
  const int range = maxVal - minVal;
  // The thumb moves over cells 1 to Length() - 2, which is Length() - 3 steps.
  const int track = Length() - 3;
  if (range <= 0 || track <= 0) return 1;
  // Adding range / 2 rounds to the nearest cell. With length 13 and range 0..100, value 50 gives
  // (500 + 50) / 100 + 1 = 6, and value 100 gives cell 11, the last before the arrow.
  return ((value - minVal) * track + range / 2) / range + 1;
}

int TScrollBar::ValueAt(int pos) const {
  const int range = maxVal - minVal;
  const int track = Length() - 3;
  if (track <= 0) return minVal;
  // Dragging beyond the track thus gives the minimum or maximum. Cell 6 of the bar of length 13
  // with range 0..100 gives (500 + 5) / 10 = 50, the reverse of ThumbPos.
  pos = std::clamp(pos, 1, Length() - 2);
  return minVal + ((pos - 1) * range + track / 2) / track;
}

ScrollPart TScrollBar::PartAt(int pos) const {
  // Positions beyond either end count as the arrow there, so HandleEvent also checks that the
  // mouse is inside the bar.
  if (pos <= 0) return ScrollPart::LeftArrow;
  if (pos >= Length() - 1) return ScrollPart::RightArrow;
  const int thumb = ThumbPos();
  if (pos == thumb) return ScrollPart::Thumb;
  return pos < thumb ? ScrollPart::PageLeft : ScrollPart::PageRight;
}

int TScrollBar::AxisPos(const TEvent& event) const {
  const TPoint local = MakeLocal(event.mouse.where);
  return IsVertical() ? local.y : local.x;
}

void TScrollBar::Draw() {
  const int len = Length();
  const uint8_t page = GetColor(ThemeColor::ScrollBarPage);
  const uint8_t controls = GetColor(ThemeColor::ScrollBarControls);
  TDrawBuffer b;
  b.MoveChar(0, IsVertical() ? kUpArrow : kLeftArrow, controls, 1);
  b.MoveChar(1, kPage, page, len - 2);
  if (len >= 3) b.MoveChar(ThumbPos(), kThumb, controls, 1);
  b.MoveChar(len - 1, IsVertical() ? kDownArrow : kRightArrow, controls, 1);
  if (IsVertical()) {
    // The buffer holds the bar as one row, so a vertical bar is written cell by cell.
    for (int y = 0; y < len; ++y) WriteBuf(0, y, 1, 1, &b[y]);
  } else {
    WriteBuf(0, 0, len, 1, b);
  }
}

void TScrollBar::HandleEvent(TEvent& event) {
  // This may clear the click while taking the focus; the mouse test below then fails and the bar
  // does not move.
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    Message(owner, evBroadcast, cmScrollBarClicked, this);
    const ScrollPart part = PartAt(AxisPos(event));
    if (part == ScrollPart::Thumb) {
      while (MouseEvent(event, evMouseMove)) SetValue(ValueAt(AxisPos(event)));
    } else {
      // The first step is made at once, the following ones on each evMouseAuto. The part is fixed
      // at the press: paging pauses when the thumb arrives under the mouse or the mouse leaves,
      // and resumes if the mouse is over that part again.
      do {
        if (MouseInView(event.mouse.where) && PartAt(AxisPos(event)) == part) {
          SetValue(value + ScrollStep(part));
        }
      } while (MouseEvent(event, evMouseAuto));
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown || !(state & sfVisible)) return;
  const uint16_t key = event.keyDown.keyCode;
  // The target may overshoot the range, as SetValue limits it. Keys the bar does not use return
  // early with the event uncleared, so others can still handle them.
  int target = value;
  if (IsVertical()) {
    if (key == kb::Up)
      target = value - arStep;
    else if (key == kb::Down)
      target = value + arStep;
    else if (key == kb::PgUp)
      target = value - pgStep;
    else if (key == kb::PgDn)
      target = value + pgStep;
    else if (key == kb::CtrlPgUp)
      target = minVal;
    else if (key == kb::CtrlPgDn)
      target = maxVal;
    else
      return;
  } else {
    if (key == kb::Left)
      target = value - arStep;
    else if (key == kb::Right)
      target = value + arStep;
    else if (key == kb::CtrlLeft)
      target = value - pgStep;
    else if (key == kb::CtrlRight)
      target = value + pgStep;
    else if (key == kb::Home)
      target = minVal;
    else if (key == kb::End)
      target = maxVal;
    else
      return;
  }
  SetValue(target);
  ClearEvent(event);
}
