// TStaticText: fixed text in a dialog. Lines wrap at blanks; CR breaks a line
// and character 3 at the start of a line centres it.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  std::string text;

  // The text to show; derived views may compute it.
  virtual std::string GetText();
  void Draw() override;
};
