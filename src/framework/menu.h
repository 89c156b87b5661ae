// The menu tree: items with "~x~" hot letters, a key label shown at the
// right, a hot key that issues the command from anywhere, a help context,
// separators and submenus. TMenuBuilder assembles a tree:
//
//   TMenuBuilder()
//       .SubMenu("~F~ile", 1000, TMenuBuilder()
//           .Item("~O~pen...", cmOpen, kb::F3, 1002, "F3")
//           .Separator()
//           .Item("E~x~it", cmExit, kb::AltX, 1007, "Alt+X"))
//       .Build();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands.h"

struct TMenu;

struct TMenuItem {
  std::string name;  // "~N~ew"; empty for a separator line
  uint16_t command = 0;
  uint16_t keyCode = 0;  // hot key; 0 for none
  uint16_t helpCtx = hcNoContext;
  std::string keyLabel;  // text at the right of the item ("F3")
  std::unique_ptr<TMenu> subMenu;

  bool IsSeparator() const { return name.empty(); }
};

struct TMenu {
  std::vector<TMenuItem> items;
};

class TMenuBuilder {
 public:
  TMenuBuilder& Item(std::string name, uint16_t command, uint16_t key_code = 0,
                     uint16_t help_ctx = hcNoContext, std::string key_label = {});
  // Takes the items out of `items` (a chain of builder calls).
  TMenuBuilder& SubMenu(std::string name, uint16_t help_ctx, TMenuBuilder& items);
  TMenuBuilder& SubMenu(std::string name, uint16_t help_ctx, TMenuBuilder&& items);
  TMenuBuilder& Separator();
  std::unique_ptr<TMenu> Build();

 private:
  std::unique_ptr<TMenu> menu_ = std::make_unique<TMenu>();
};

// The item whose hot key is key_code, searched through all submenus.
const TMenuItem* FindHotKey(const TMenu& menu, uint16_t key_code);
// The index of the first item whose hot letter is `letter` (any case), or -1.
int FindHotLetter(const TMenu& menu, char letter);
