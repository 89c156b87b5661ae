// Drawing the window border and turning clicks on it into window actions.
#include "framework/frame.h"

#include <cstring>
#include <string>

#include "framework/group.h"
#include "framework/window.h"

namespace {

// Box-drawing characters of code page 437: corners, edges.
struct FrameChars {
  // Draws a window's border with one buffer refilled for the top line, the sides and the bottom
  // line, and turns mouse presses on it into queued commands or drags. Draw and HandleEvent must
  // agree on the columns: the close icon covers 2 to 4 and the zoom icon w - 5 to w - 3. Title,
  // number and flags come from the owning TWindow; without one, a bare border is drawn and clicks
  // are ignored.
  uint8_t top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};
constexpr FrameChars kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr FrameChars kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

constexpr uint8_t kCloseMark = 0xFE;
constexpr uint8_t kZoomMark = 0x18;
constexpr uint8_t kUnzoomMark = 0x12;

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

void TFrame::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // Draw chooses the border and the icons by these two flags, so a change to either needs a
  // redraw.
  if (flags & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  auto* window = dynamic_cast<TWindow*>(owner);
  // While being dragged, even an active window shows the single border without icons.
  const bool active = (state & sfActive) && !(state & sfDragging);
  const FrameChars& fc = active ? kDouble : kSingle;
  const uint8_t frame = GetColor(active ? ThemeColor::FrameActive : ThemeColor::FramePassive);
  const uint8_t icon = GetColor(ThemeColor::FrameIcon);
  const uint8_t inside = GetColor(ThemeColor::WindowText);
  const int w = size.x;

  TDrawBuffer b;
  b.MoveChar(0, fc.top_left, frame, 1);
  b.MoveChar(1, fc.horizontal, frame, w - 2);
  b.MoveChar(w - 1, fc.top_right, frame, 1);
  const uint8_t wflags = window != nullptr ? window->flags : 0;
  if (window != nullptr) {
    const char* title = window->GetTitle(w - 10);
    if (title != nullptr && title[0] != '\0') {
      int len = static_cast<int>(std::strlen(title));
      // The title is cut again here in case GetTitle returns more than it was asked for. With w 30
      // and a title of 8, x is 11 and the blanks around it fall in columns 10 and 19.
      len = std::min(len, std::max(0, w - 10));
      const int x = (w - len) / 2;
      b.MoveChar(x - 1, ' ', frame, 1);
      b.MoveStr(x, std::string_view(title, static_cast<size_t>(len)), frame);
      b.MoveChar(x + len, ' ', frame, 1);
    }
    if (window->number != wnNoNumber && window->number < 10) {
      // The number gives way to the zoom icon: in a 30-column window it stands in column 23
      // instead of 27. The test leaves out active, so the number does not jump when the icon
      // appears.
      const int x = (wflags & wfZoom) ? w - 7 : w - 3;
      b.MoveChar(x, static_cast<uint8_t>('0' + window->number), frame, 1);
    }
    if (active && (wflags & wfClose)) {
      b.MoveStr(2, "[", frame);
      b.MoveChar(3, kCloseMark, icon, 1);
      b.MoveStr(4, "]", frame);
    }
    if (active && (wflags & wfZoom)) {
      const TPoint limit = window->owner != nullptr ? window->owner->size : window->size;
      // Zoomed means as large as the owner. A window without an owner is compared with itself and
      // so counts as zoomed.
      const bool zoomed = window->size == limit;
      b.MoveStr(w - 5, "[", frame);
      b.MoveChar(w - 4, zoomed ? kUnzoomMark : kZoomMark, icon, 1);
      b.MoveStr(w - 3, "]", frame);
    }
  }
  WriteLine(0, 0, w, 1, b);

  b.MoveChar(0, fc.vertical, frame, 1);
  b.MoveChar(1, ' ', inside, w - 2);
  b.MoveChar(w - 1, fc.vertical, frame, 1);
  WriteLine(0, 1, w, size.y - 2, b);

  b.MoveChar(0, fc.bottom_left, frame, 1);
  b.MoveChar(1, fc.horizontal, frame, w - 2);
  b.MoveChar(w - 1, fc.bottom_right, frame, 1);
  if (active && (wflags & wfGrow)) {
    // These two columns are the grip that HandleEvent accepts for resizing.
    b.MoveChar(w - 2, fc.horizontal, icon, 1);
    b.MoveChar(w - 1, kSingle.bottom_right, icon, 1);
  }
  WriteLine(0, size.y - 1, w, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* window = dynamic_cast<TWindow*>(owner);
  if (window == nullptr || event.what != evMouseDown) return;
  const TPoint local = MakeLocal(event.mouse.where);
  const bool active = state & sfActive;
  const TRect limits = window->owner != nullptr ? window->owner->GetExtent() : GetExtent();
  TPoint min;
  TPoint max;
  window->SizeLimits(min, max);
  if (local.y == 0) {
    if (active && (window->flags & wfClose) && local.x >= 2 && local.x <= 4) {
      // Loops until MouseEvent returns false. The position then left in event decides, so sliding
      // off the icon first gives up the close.
      while (MouseEvent(event, evMouseMove)) {
      }
      const TPoint up = MakeLocal(event.mouse.where);
      if (up.y == 0 && up.x >= 2 && up.x <= 4) PutEvent(CommandEvent(cmClose, window));
      ClearEvent(event);
      return;
    }
    if (active && (window->flags & wfZoom) &&
        ((local.x >= size.x - 5 && local.x <= size.x - 3) || event.mouse.doubleClick)) {
      // A double click elsewhere on the top line zooms as well, but one on an active close icon
      // was already taken above.
      PutEvent(CommandEvent(cmZoom, window));
      ClearEvent(event);
      return;
    }
    // Unlike the icons this does not ask for active, so an inactive window can be moved too.
    if (window->flags & wfMove) {
      window->DragView(event, window->dragMode | dmDragMove, limits, min, max);
      ClearEvent(event);
    }
    return;
  }
  if (active && (window->flags & wfGrow) && local.y == size.y - 1 && local.x >= size.x - 2) {
    window->DragView(event, window->dragMode | dmDragGrow, limits, min, max);
    ClearEvent(event);
  }
}
