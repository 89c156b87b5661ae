// The small read-outs in the tablature window's bottom frame line ("Track: 1",
// "Bar:   1"). The tablature view sets their text while it draws.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

class TIndicatorView : public TView {
 public:
  static constexpr size_t kMaxTextLength = 255;
  static constexpr uint8_t kAttr = 0x1A;  // light green on blue, whatever the palette

  explicit TIndicatorView(const TRect& bounds);

  // What the indicator shows, at most kMaxTextLength characters.
  std::string Text;

  // Replaces Text (cut to kMaxTextLength) and asks for a redraw.
  void SetText(std::string_view text);

  // " " + Text + " " from the left edge, cut at the right edge; positions the
  // text does not reach are blank in the same colour.
  void Draw() override;
};
