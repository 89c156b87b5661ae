// Building menu trees and searching them for hot keys and hot letters.
#include "framework/menu.h"

#include "framework/hot_key.h"

TMenuBuilder& TMenuBuilder::Item(std::string name, uint16_t command, uint16_t key_code,
                                 uint16_t help_ctx, std::string key_label) {
  TMenuItem item;
  item.name = std::move(name);
  item.command = command;
  item.keyCode = key_code;
  item.helpCtx = help_ctx;
  item.keyLabel = std::move(key_label);
  menu_->items.push_back(std::move(item));
  return *this;
}

TMenuBuilder& TMenuBuilder::SubMenu(std::string name, uint16_t help_ctx, TMenuBuilder&& items) {
  // A named rvalue reference is an lvalue, so this calls the overload below, not itself.
  return SubMenu(std::move(name), help_ctx, items);
}

TMenuBuilder& TMenuBuilder::SubMenu(std::string name, uint16_t help_ctx, TMenuBuilder& items) {
  TMenuItem item;
  item.name = std::move(name);
  item.helpCtx = help_ctx;
  item.subMenu = items.Build();
  menu_->items.push_back(std::move(item));
  return *this;
}

TMenuBuilder& TMenuBuilder::Separator() {
  // A default item has an empty name, which marks a separator.
  menu_->items.emplace_back();
  return *this;
}

std::unique_ptr<TMenu> TMenuBuilder::Build() {
  std::unique_ptr<TMenu> built = std::move(menu_);
  // A fresh menu keeps menu_ non-null, so the builder can be used again.
  menu_ = std::make_unique<TMenu>();
  return built;
}

// Searches depth first in item order. An item with a submenu is judged by its contents, not its
// own keyCode. Key code 0 stands for no hot key and would otherwise match an item without one.
const TMenuItem* FindHotKey(const TMenu& menu, uint16_t key_code) {
  if (key_code == 0) return nullptr;
  for (const TMenuItem& item : menu.items) {
    if (item.subMenu) {
      if (const TMenuItem* found = FindHotKey(*item.subMenu, key_code)) return found;
    } else if (!item.IsSeparator() && item.keyCode == key_code) {
      return &item;
    }
  }
  return nullptr;
}

int FindHotLetter(const TMenu& menu, char letter) {
  // TMenuBar::Run passes 0 for a key without a letter.
  if (letter == 0) return -1;
  const char wanted = UpperChar(letter);
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (HotLetter(menu.items[i].name) == wanted) return static_cast<int>(i);
  }
  return -1;
}
