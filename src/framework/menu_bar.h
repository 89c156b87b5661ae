// TMenuBar: the row of menu titles on the top line. Alt and a title's hot
// letter or a click opens that title's box; Left and Right move between
// titles; the hot keys of all items work whenever the application's own loop
// runs, also with every menu closed. It takes no key of its own to open (F10
// stays free for the application).
#pragma once

#include <memory>
#include <optional>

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
  // The loop's steps: each returns the command chosen (0 for none) when the
  // bar is done, or nothing to go on.
  std::optional<uint16_t> RunOpenTitle();
  std::optional<uint16_t> OnKey(const TKeyDownEvent& key_down);
  std::optional<uint16_t> OnMouse(const TEvent& e, int was_open);
  void Step(int delta);

  std::unique_ptr<TMenu> owned_menu_;
  bool open_ = false;         // the highlighted title's box is open, or to be opened
  int closed_by_click_ = -1;  // the title whose box a click on the bar just closed
};
