// The indicator draws in a fixed colour so that it reads the same on any
// window palette.
#include "document/indicator_view.h"

#include "framework/draw_buffer.h"

TIndicatorView::TIndicatorView(const TRect& bounds) : TView(bounds) {}

void TIndicatorView::SetText(std::string_view text) {
  Text = std::string(text.substr(0, kMaxTextLength));
  DrawView();
}

void TIndicatorView::Draw() {
  TDrawBuffer line;
  line.MoveChar(0, ' ', kAttr, size.x);
  const std::string shown = " " + Text + " ";
  line.MoveStr(0, std::string_view(shown).substr(0, static_cast<size_t>(size.x)), kAttr);
  WriteLine(0, 0, size.x, 1, line);
}
