// Window behaviour: title storage, closing, zooming, keyboard moving, Tab
// between controls, and the active state that follows selection.
#include "framework/window.h"

#include "framework/frame.h"
#include "screen/key_codes.h"

// Turns the events left over by the group and its controls into window actions. HandleEvent passes
// each event to TGroup first, then checks a command against the window's flags and its infoPtr
// before it calls DragView, Close or Zoom. Zoom and the resize command both take their limits from
// SizeLimits. Close can delete the window, so no member may be touched after it.
TWindow::TWindow(const TRect& bounds, std::string_view title_text, short window_number)
    : TGroup(bounds), zoomRect(bounds), number(window_number), own_title_(title_text) {
  title = own_title_.c_str();
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(GetExtent());
  Insert(frame);
}

void TWindow::SetTitle(std::string_view text) {
  own_title_ = text;
  // Assigning may move the string's storage, so the pointer is fetched again; this also drops an
  // owner's buffer set earlier.
  title = own_title_.c_str();
  if (frame != nullptr) frame->DrawView();
}

const char* TWindow::GetTitle(int) {
  return title;
}

void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

void TWindow::Zoom() {
  if (owner == nullptr) return;
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // Only the size decides: a window at any size but the maximum is remembered and enlarged.
  if (size != max) {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, max.x, max.y));
  } else {
    Locate(zoomRect);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    const bool for_me = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) && owner != nullptr && for_me) {
          TPoint min;
          TPoint max;
          SizeLimits(min, max);
          uint8_t mode = dragMode;
          if (flags & wfMove) mode |= dmDragMove;
          if (flags & wfGrow) mode |= dmDragGrow;
          DragView(event, mode, owner->GetExtent(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) && for_me) {
          // Cleared first, since Close may delete this window. A modal window is still inside its
          // own event loop, so it gets cmCancel instead.
          ClearEvent(event);
          if (state & sfModal) {
            PutEvent(CommandEvent(cmCancel));
          } else {
            Close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && for_me) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kb::Tab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kb::ShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    // The pointer carries the number itself; a null one reads as 0, which wnNoNumber keeps from
    // matching unnumbered windows.
    const auto wanted = reinterpret_cast<intptr_t>(event.message.infoPtr);
    if (number != wnNoNumber && wanted == number && (options & ofSelectable)) {
      Select();
      ClearEvent(event);
    }
  }
}

void TWindow::SetState(uint16_t flags_to_set, bool enable) {
  TGroup::SetState(flags_to_set, enable);
  // The nested call carries sfActive alone, so it goes no deeper.
  if (flags_to_set & sfSelected) SetState(sfActive, enable);
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = {16, 6};
}
