// Kordex's status line: the keys that matter in each situation (moving a
// window, the open menus and dialogs, the tablature window) followed by the
// hint for the highlighted menu item; in the tablature window "F1 Help"
// stands at the right end, where a newcomer looks for it.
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

  // The items, then "F1 Help" at the right end in the tablature window.
  void Draw() override;
  // A click on "F1 Help" issues cmHelp; everything else as the base.
  void HandleEvent(TEvent& event) override;

 private:
  // The first column of " F1 Help" while it is shown, else -1.
  int HelpItemColumn() const;
};
