// TLabel: the caption of a control. Its hot letter (with Alt, or plainly when
// the focused control did not take the key) and a click focus the linked
// control; it lights up while that control has the focus.
#pragma once

#include "framework/static_text.h"

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  TView* link;
  bool light = false;

  void Draw() override;
  void HandleEvent(TEvent& event) override;

 private:
  void FocusLink();
};
