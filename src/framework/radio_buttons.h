// TRadioButtons: items drawn " (•) text"; the value is the index of the
// marked item. Pressing an item or moving to it with the arrow keys marks it;
// derived views override Press and MovedTo to react (calling these first).
#pragma once

#include "framework/cluster.h"

class TRadioButtons : public TCluster {
 public:
  TRadioButtons(const TRect& bounds, std::vector<std::string> items);

  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const void* record) override;
  void Draw() override;
};
