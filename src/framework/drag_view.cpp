// Moving and resizing a view with the mouse or the keyboard, kept within
// limits so that part of it always stays reachable.
#include "framework/group.h"
#include "framework/program.h"
#include "framework/view.h"
#include "screen/key_codes.h"

namespace {

// Runs a drag as a loop of its own that returns only when the drag is over. Each mouse move or key
// gives a wished position and size, which one helper forces into the limits before it relocates
// the view. With the mouse the drag lasts until MouseEvent returns false; with the keyboard Enter
// keeps the result and Esc restores the starting bounds.
void MoveGrow(TView* view, TPoint p, TPoint s, const TRect& limits, TPoint min_size,
              TPoint max_size, uint8_t mode) {
  // The inner max keeps the clamp's bounds in order: if max_size is below min_size, the minimum
  // wins.
  s.x = std::clamp(s.x, min_size.x, std::max(min_size.x, max_size.x));
  s.y = std::clamp(s.y, min_size.y, std::max(min_size.y, max_size.y));
  // Leaves at least one column inside: with limits 0 to 80 and a width of 20, x may run from -19
  // to 79.
  p.x = std::clamp(p.x, limits.x1 - s.x + 1, limits.x2 - 1);
  p.y = std::clamp(p.y, limits.y1 - s.y + 1, limits.y2 - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.x1);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.y1);
  // Applied after the low limit, so for a view wider than the limits the high edge wins.
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.x2 - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.y2 - s.y);
  view->Locate(TRect(p, p + s));
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint min_size,
                     TPoint max_size) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The fixed offset keeps the grabbed cell under the mouse: origin 10 grabbed at 14 gives -4,
      // so the mouse at 20 puts the origin at 16.
      const TPoint offset = origin - event.mouse.where;
      do {
        MoveGrow(this, event.mouse.where + offset, size, limits, min_size, max_size, mode);
      } while (MouseEvent(event, evMouseMove));
    } else {
      const TPoint offset = size - event.mouse.where;
      do {
        MoveGrow(this, origin, event.mouse.where + offset, limits, min_size, max_size, mode);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    const TRect saved = GetBounds();
    while (true) {
      TEvent key;
      GetEvent(key);
      // Ends the drag when the application is closing its modal views; otherwise this loop would
      // go on waiting for Enter or Esc.
      if (key.what == evNothing && TProgram::application != nullptr &&
          TProgram::application->ClosingModals()) {
        Locate(saved);
        break;
      }
      if (key.what != evKeyDown) continue;
      TPoint p = origin;
      const uint16_t code = key.keyDown.keyCode;
      if (code == kb::Enter) break;
      if (code == kb::Esc) {
        Locate(saved);
        break;
      }
      if (!(mode & dmDragMove)) continue;
      if (code == kb::Left) --p.x;
      if (code == kb::Right) ++p.x;
      if (code == kb::Up) --p.y;
      if (code == kb::Down) ++p.y;
      if (code == kb::Home) p.x = limits.x1;
      if (code == kb::End) p.x = limits.x2 - size.x;
      if (code == kb::PgUp) p.y = limits.y1;
      if (code == kb::PgDn) p.y = limits.y2 - size.y;
      MoveGrow(this, p, size, limits, min_size, max_size, mode);
    }
  }
  SetState(sfDragging, false);
}
