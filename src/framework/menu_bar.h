// TMenuBar: the row of menu titles on the top line. Alt and a title's hot
// letter or a click opens that title's box; Left and Right move between
// titles; the hot keys of all items work whenever the application's own loop
// runs, also with every menu closed. It takes no key of its own to open (F10
// stays free for the application).
#pragma once

#include <memory>

#include "framework/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect ItemRect(int index) const override;

  // Runs the menu with title `index` highlighted (its box open when `open`);
  // returns the chosen command or 0.
  uint16_t Run(int index, bool open);

 private:
  std::unique_ptr<TMenu> owned_menu_;
};
