// TMenuBox: a framed pull-down list of menu items with key labels at the
// right, separator lines, arrows for submenus, greyed disabled items and a
// shadow. Up and Down move the highlight, Enter or a hot letter chooses, Esc
// closes the box, the mouse highlights and chooses.
#pragma once

#include <optional>

#include "framework/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent);

  // Bounds (screen coordinates) for a box showing `menu` with its top-left
  // corner near `at`, kept on the screen.
  static TRect BoundsFor(const TMenu& menu, TPoint at);

  void Draw() override;
  TRect ItemRect(int index) const override;

  // The box's own loop.
  MenuOutcome Run();

 private:
  void MoveHighlight(int step);
  // Chooses item `index` or opens its submenu; nothing when it is a separator
  // or disabled (the outcome then has no value).
  bool Activate(int index, MenuOutcome& outcome);
  bool OpensFromBar() const;
  // The loop's steps: each returns how the box ends, or nothing to go on.
  std::optional<MenuOutcome> Choose(int index);
  std::optional<MenuOutcome> OnKey(const TKeyDownEvent& key_down);
  std::optional<MenuOutcome> OnLetterOrHotKey(const TKeyDownEvent& key_down);
  std::optional<MenuOutcome> OnMouse(const TEvent& e);
  std::optional<MenuOutcome> OnMouseOutside(const TEvent& e);
};
