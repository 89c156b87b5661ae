// Drawing the file dialog's directory line.
#include "framework/file_info_pane.h"

#include <algorithm>

#include "os/printable_text.h"

// Draws one line of text with a blank column at each side and redraws it on every SetText.
TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {}

void TFileInfoPane::SetText(std::string_view shown) {
  // A folder's name may hold control characters; they show as '?'.
  text = platform::PrintableText(shown);
  DrawView();
}

void TFileInfoPane::Draw() {
  const uint8_t attr = GetColor(ThemeColor::InfoPane);
  const int room = std::max(0, size.x - 2);
  std::string_view shown = text;
  // Cuts from the front: with size.x 12 room is 10, so 14 characters lose their first 4.
  if (static_cast<int>(shown.size()) > room)
    shown.remove_prefix(shown.size() - static_cast<size_t>(room));
  TDrawBuffer b;
  b.MoveChar(0, ' ', attr, size.x);
  b.MoveStr(1, shown, attr);
  WriteLine(0, 0, size.x, size.y, b);
}
