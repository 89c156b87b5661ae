// Shared menu view behaviour: help context of the highlighted item (falling
// back to the opening item's), hit testing, enabled state and item colours.
#include "framework/menu_view.h"

// Supplies what the bar and the boxes need around a list of items: which one is lit, which cell
// belongs to which item, and how it is coloured. The open menus form a chain through parentMenu,
// which GetHelpCtx and TopMenu walk outwards, while ItemAt relies on the derived class's ItemRect.
TMenuView::TMenuView(const TRect& bounds, TMenu* shown_menu, TMenuView* parent)
    : TView(bounds), menu(shown_menu), parentMenu(parent) {
  eventMask |= evBroadcast;
}

uint16_t TMenuView::GetHelpCtx() {
  // The innermost menu wins: a view with no menu, no highlight, a separator or a zero context
  // passes the question to its parent.
  for (const TMenuView* v = this; v != nullptr; v = v->parentMenu) {
    if (v->menu == nullptr || v->current < 0 ||
        v->current >= static_cast<int>(v->menu->items.size())) {
      continue;
    }
    const TMenuItem& item = v->menu->items[static_cast<size_t>(v->current)];
    if (!item.IsSeparator() && item.helpCtx != hcNoContext) return item.helpCtx;
  }
  return hcNoContext;
}

void TMenuView::EndModal(uint16_t) {
  // Just records the request; the command is dropped.
  end_requested_ = true;
}

int TMenuView::ItemAt(TPoint local) const {
  if (menu == nullptr) return -1;
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    if (ItemRect(i).Contains(local)) return i;
  }
  return -1;
}

const TMenu& TMenuView::TopMenu() const {
  const TMenuView* v = this;
  while (v->parentMenu != nullptr) v = v->parentMenu;
  return *v->menu;
}

bool TMenuView::ItemEnabled(int index) const {
  if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->items.size())) return false;
  const TMenuItem& item = menu->items[static_cast<size_t>(index)];
  if (item.IsSeparator()) return false;
  // An item with a submenu counts as enabled whatever its command's state.
  return item.subMenu != nullptr || CommandEnabled(item.command);
}

TMenuView::ItemAttrs TMenuView::ItemColors(int index) const {
  const bool enabled = ItemEnabled(index);
  const bool lit = index == current;
  const ThemeColor normal =
      lit ? (enabled ? ThemeColor::MenuSelected : ThemeColor::MenuSelectedDisabled)
          : (enabled ? ThemeColor::MenuNormal : ThemeColor::MenuDisabled);
  // A disabled item shows no distinct hot letter: both attributes come from the same colour.
  const ThemeColor hot = !enabled ? normal
                         : lit    ? ThemeColor::MenuSelectedShortcut
                                  : ThemeColor::MenuShortcut;
  return {GetColor(normal), GetColor(hot)};
}
