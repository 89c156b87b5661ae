// TCluster: what check boxes and radio buttons share: a column-wise list of
// "~x~" items with a marker each, a focused item `sel`, a 16-bit value as the
// data record, arrow keys to move, Space and hot letters to press.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> items);

  uint16_t value = 0;
  int sel = 0;
  std::vector<std::string> strings;

  // Whether item is marked, and what pressing or moving to it does.
  virtual bool Mark(int item) = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int item);

  // Data record: one 16-bit word (value).
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;

 protected:
  // Draws every item as icon + text with `marker` in the icon's third cell
  // when the item is marked (icon " [ ] " or " ( ) ").
  void DrawBox(std::string_view icon, uint8_t marker);
  int Column(int item) const;
  int Row(int item) const;
  int FindSel(TPoint local) const;
  int ItemCount() const { return static_cast<int>(strings.size()); }
};
