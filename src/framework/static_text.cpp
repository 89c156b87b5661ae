// Static text drawing: wrapped lines, some of them centred.
#include "framework/static_text.h"

#include "framework/text_layout.h"

// Wraps its text to the view's width on each draw and paints it row by row, taking it through
// GetText so that an override takes effect.
TStaticText::TStaticText(const TRect& bounds, std::string_view shown) : TView(bounds), text(shown) {
  growMode |= gfGrowRel;
}

std::string TStaticText::GetText() {
  return text;
}

void TStaticText::Draw() {
  const uint8_t a = GetColor(ThemeColor::StaticText);
  const std::vector<TTextLine> lines = WrapText(GetText(), size.x);
  TDrawBuffer b;
  // Rows after the last line are still blanked, and lines beyond the height are dropped.
  for (int y = 0; y < size.y; ++y) {
    b.MoveChar(0, ' ', a, size.x);
    if (y < static_cast<int>(lines.size())) {
      const TTextLine& line = lines[static_cast<size_t>(y)];
      const int len = static_cast<int>(line.text.size());
      // A 5-character line in a 20-column view starts at column 7.
      const int x = line.centered ? std::max(0, (size.x - len) / 2) : 0;
      b.MoveStr(x, line.text, a);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}
