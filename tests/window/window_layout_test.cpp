// Where the picture stands in windows of several sizes, and mouse pixels to
// cells.
#include "window/window_layout.h"

#include <gtest/gtest.h>

namespace platform::window {
namespace {

TEST(WindowLayoutTest, WholeNumberScaleOrFit) {
  struct Case {
    int w, h;
    bool full;
    PixelRect rect;
  };
  const Case cases[] = {
      {720, 400, false, {0, 0, 720, 400}},
      {1440, 800, false, {0, 0, 1440, 800}},
      {1500, 900, false, {30, 50, 1440, 800}},
      {1439, 1000, false, {359, 300, 720, 400}},
      {360, 400, false, {0, 100, 360, 200}},
      {720, 100, false, {270, 0, 180, 100}},
      {1920, 1080, true, {240, 0, 1440, 1080}},
      {1024, 768, true, {0, 0, 1024, 768}},
      {0, 400, false, {0, 0, 0, 0}},
      {720, 0, true, {0, 0, 0, 0}},
      {1, 1, false, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePicture(c.w, c.h, c.full), c.rect) << c.w << " x " << c.h;
  }
}

TEST(WindowLayoutTest, PixelsToCells) {
  const PixelRect scaled{30, 50, 1440, 800};
  int x = -1, y = -1;
  ASSERT_TRUE(CellAt(scaled, 30, 50, false, &x, &y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  ASSERT_TRUE(CellAt(scaled, 30 + 18 * 5 + 17, 50 + 32 * 3 + 31, false, &x, &y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 3);
  ASSERT_TRUE(CellAt(scaled, 30 + 1439, 50 + 799, false, &x, &y));
  EXPECT_EQ(x, 79);
  EXPECT_EQ(y, 24);
  // Outside the picture: dropped, or pinned to the edge for drags.
  EXPECT_FALSE(CellAt(scaled, 10, 60, false, &x, &y));
  EXPECT_FALSE(CellAt(scaled, 30 + 1440, 60, false, &x, &y));
  ASSERT_TRUE(CellAt(scaled, 5000, -20, true, &x, &y));
  EXPECT_EQ(x, 79);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(CellAt(PixelRect{}, 0, 0, true, &x, &y));
}

}  // namespace
}  // namespace platform::window
