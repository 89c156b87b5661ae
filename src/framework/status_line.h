// TStatusLine: the bottom row. It shows the item set whose help-context range
// holds the current help context (of the innermost modal view), each item
// "~Alt+X~ Exit" style with the marked part highlighted and greyed when its
// command is disabled, and after the items the text of Hint(helpCtx).
// Clicking an item issues its command.
#pragma once

#include <string>
#include <vector>

#include "framework/view.h"

struct TStatusItem {
  std::string text;      // "~Alt+X~ Exit"
  uint16_t keyCode = 0;  // key that issues the command; 0 for none
  uint16_t command = 0;  // 0: shown only
};

// Items shown while the help context lies within min..max (inclusive).
struct TStatusDef {
  uint16_t min = 0;
  uint16_t max = 0xFFFF;
  std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  std::vector<TStatusDef> defs;

  // The text shown after the items for a help context; empty by default.
  virtual std::string Hint(uint16_t help_ctx);
  // Re-reads the help context and redraws when it changed.
  void Update();
  uint16_t HelpCtx() const { return help_ctx_; }
  // The items shown now (the first set whose range holds the help context).
  const std::vector<TStatusItem>* Items() const;

  void Draw() override;
  void HandleEvent(TEvent& event) override;

 private:
  int ItemAt(TPoint local) const;

  uint16_t help_ctx_ = 0;
  bool known_ = false;
  int pressed_ = -1;
};
