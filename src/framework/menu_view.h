// TMenuView: what the menu bar and the pull-down boxes share: the menu they
// show, the highlighted item, the link to the menu that opened them, and the
// help context of the highlighted item (an item with help context 0 takes the
// help context of the item that opened its menu).
#pragma once

#include "framework/menu.h"
#include "framework/view.h"

// How a menu view's loop ended.
enum class MenuExit : uint8_t {
  Chosen,     // command holds the chosen command
  Closed,     // Esc: back to the menu that opened this one
  CloseAll,   // close every open menu
  MoveLeft,   // Left in a box opened from the bar
  MoveRight,  // Right in a box opened from the bar
  SwitchTo,   // Alt+letter of another bar title; index holds it
  ToParent,   // a mouse event for an outer menu was put back into the queue
};

struct MenuOutcome {
  MenuExit exit = MenuExit::CloseAll;
  uint16_t command = 0;
  int index = -1;
};

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent);

  TMenu* menu;
  TMenuView* parentMenu;
  int current = -1;  // highlighted item, -1 for none

  uint16_t GetHelpCtx() override;
  void EndModal(uint16_t command) override;

  // The cells item `index` occupies, in the view's own coordinates.
  virtual TRect ItemRect(int index) const = 0;
  // The item at a local point, or -1.
  int ItemAt(TPoint local) const;
  // The outermost menu (the bar's menu when opened from the bar).
  const TMenu& TopMenu() const;
  bool ItemEnabled(int index) const;

  // The attributes an item is drawn in, by whether it is enabled and
  // highlighted: its text and its hot letter.
  struct ItemAttrs {
    uint8_t normal;
    uint8_t hot;
  };
  ItemAttrs ItemColors(int index) const;

 protected:
  bool end_requested_ = false;
};
