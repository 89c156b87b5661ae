// Kordex's status line: the keys that matter in each situation (moving a
// window, the open menus and dialogs, the tablature window) followed by the
// hint for the highlighted menu item.
#pragma once

#include <string>

#include "framework/status_line.h"

class THintStatusLine : public TStatusLine {
 public:
  // The three item sets, chosen by help context: 1 while a window is dragged,
  // 0..hcLastOfMenus in menus and dialogs, hcTablature..hcLastOfTablature in
  // the tablature window.
  explicit THintStatusLine(const TRect& bounds);

  // The hint text of help_ctx; empty when it has none.
  std::string Hint(uint16_t help_ctx) override;
};
