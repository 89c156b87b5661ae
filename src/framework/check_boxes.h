// TCheckBoxes: items drawn " [X] text"; bit i of the value is box i and
// pressing a box toggles it.
#pragma once

#include "framework/cluster.h"

class TCheckBoxes : public TCluster {
 public:
  TCheckBoxes(const TRect& bounds, std::vector<std::string> items);

  bool Mark(int item) override;
  void Press(int item) override;
  void Draw() override;
};
