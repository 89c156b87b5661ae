/*
 * Puts a fret in every third column of track 1 up to 200, draws the page on a 200 by 60 screen and
 * prints its text for reading by eye; it asserts nothing.
 */
#include <gtest/gtest.h>
#include <iostream>

#include "app/tablature_window.h"
#include "document/model/editor_document.h"
#include "document/tablature_view.h"
#include "screen/key_codes.h"
#include "support/app/headless_app.h"
#include "support/screen_picture.h"

namespace kordex_test {
namespace {
using platform::ScreenSize;
TEST(PageOfSystems, Scratch) {
  HeadlessApp k(ScreenSize{200, 60});
  EditorDocument& doc = k.Document();
  for (int c = 1; c <= 200; c += 3) doc.CellAt(1, c).Fret[5] = static_cast<uint8_t>(kFretBase + c % 20);
  k.View().Redraw();
  k.Run();
  std::cout << k.Screen().ScreenText() << "\n";
}
}  // namespace
}  // namespace kordex_test
