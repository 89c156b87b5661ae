// TFileInfoPane: the line at the foot of a file dialog that shows the
// directory being listed and the wildcard.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  // The text shown; when wider than the pane its end is shown.
  std::string text;
  void SetText(std::string_view shown);

  void Draw() override;
};
