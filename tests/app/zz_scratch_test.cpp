/*
 * Prints the vertical scroll bar's range and value for a two-track song, pushes a click at (79,
 * 22), then prints the new value, the current track and 25 screen rows.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "platform/key_codes.h"
#include "framework/scroll_bar.h"
#include "document/model/track_editing.h"
#include "support/headless_app.h"
namespace kordex_test {
TEST(Scratch, Dump) {
  HeadlessApp k;
  AddTrack(k.View());
  k.Run();
  auto* b = k.View().VScrollBar;
  std::cout << "range " << b->minVal << ".." << b->maxVal << " value " << b->value << "\n";
  k.Screen().PushClick(79, 22);
  k.Run();
  std::cout << "after value " << b->value << " track " << k.View().CurTrack << "\n";
  for (int y = 0; y < 25; ++y) std::cout << k.Row(y) << "\n";
}
}
