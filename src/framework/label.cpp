// Labels: drawing with the hot letter, focusing the linked control, and
// lighting up while it has the focus.
#include "framework/label.h"

#include "framework/group.h"
#include "framework/hot_key.h"

// Draws a caption that stands in for its linked control: a click or the hot letter goes through
// FocusLink, and focus broadcasts set light from the link's state. Keys are offered both before
// and after the focused view, with owner->phase telling the passes apart. With a null link, clicks
// and the hot letter are still consumed but move no focus.
TLabel::TLabel(const TRect& bounds, std::string_view shown, TView* linked)
    : TStaticText(bounds, shown), link(linked) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void TLabel::Draw() {
  const uint8_t a = GetColor(light ? ThemeColor::LabelSelected : ThemeColor::LabelNormal);
  TDrawBuffer b;
  b.MoveChar(0, ' ', a, size.x);
  b.MoveCStr(1, text, a, GetColor(ThemeColor::LabelShortcut));
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink() {
  if (link != nullptr && (link->options & ofSelectable)) link->Focus();
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink();
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    // Before the focused view only Alt+letter counts; a plain letter would otherwise be taken from
    // an input line being typed in.
    const bool plain_ok = owner != nullptr && owner->phase == TGroup::Phase::PostProcess;
    if (IsHotKey(text, event.keyDown.keyCode, plain_ok)) {
      FocusLink();
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && link != nullptr &&
             (event.message.command == cmReceivedFocus ||
              event.message.command == cmReleasedFocus)) {
    const bool lit = (link->state & sfFocused) != 0;
    // Focus broadcasts also concern other controls, so only a real change redraws.
    if (lit != light) {
      light = lit;
      DrawView();
    }
  }
}
