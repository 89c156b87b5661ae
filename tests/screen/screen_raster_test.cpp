// The VGA text picture, checked as pictures: one character per pixel of a
// cell ('#' foreground, '.' background), colours from the palette, and only
// the changed cells redrawn.
#include "screen/screen_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/screen_font.h"

namespace platform {
namespace {

// The 9 x 16 pixels of the cell at (x, y) as text rows, '#' where the pixel
// is `fg`, '.' where it is `bg`, '?' for anything else.
std::string CellPicture(const ScreenRaster& raster, int x, int y, uint32_t fg, uint32_t bg) {
  std::string out;
  for (int row = 0; row < kCellPixelHeight; ++row) {
    for (int col = 0; col < kCellPixelWidth; ++col) {
      const uint32_t p =
          raster.Pixels()[static_cast<size_t>(y * kCellPixelHeight + row) * kRasterWidth +
                          x * kCellPixelWidth + col];
      out += p == fg ? '#' : p == bg ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

ScreenImage ImageWith(int x, int y, uint8_t ch, uint8_t attr) {
  ScreenImage image{};
  image[static_cast<size_t>(y * kScreenWidth + x)] = {ch, attr};
  return image;
}

constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kLightGreen = 0x55FF55;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(ScreenRasterTest, FretTwelveIsTheProgramGlyph) {
  ScreenRaster raster(ScreenFont);
  raster.Update(ImageWith(3, 2, 140, 0x1A), {}, true);
  EXPECT_EQ(CellPicture(raster, 3, 2, kLightGreen, kBlue),
            ".........\n"
            ".........\n"
            ".........\n"
            ".........\n"
            ".#..##...\n"
            "##.#..#..\n"
            ".#....#..\n"
            ".#...#...\n"
            ".#..#....\n"
            ".#.#.....\n"
            ".#.#.....\n"
            ".#.####..\n"
            ".........\n"
            ".........\n"
            ".........\n"
            ".........\n");
}

TEST(ScreenRasterTest, LineDrawingRepeatsTheEighthColumn) {
  ScreenRaster raster(ScreenFont);
  raster.Update(ImageWith(0, 0, 196, 0x19), {}, true);  // ─, the separator line
  const std::string picture = CellPicture(raster, 0, 0, 0x5555FF, kBlue);
  const std::string line = picture.substr(7 * 10, 9);
  EXPECT_EQ(line, "#########") << picture;
  EXPECT_EQ(picture.find('?'), std::string::npos);

  // A letter keeps its ninth column blank.
  raster.Update(ImageWith(0, 0, 'H', 0x1F), {}, true);
  const std::string letter = CellPicture(raster, 0, 0, kWhite, kBlue);
  for (int row = 0; row < kCellPixelHeight; ++row) {
    EXPECT_EQ(letter[static_cast<size_t>(row * 10 + 8)], '.') << letter;
  }
  EXPECT_NE(letter.find('#'), std::string::npos);
}

TEST(ScreenRasterTest, GlyphAboveTheLineDrawingRangeKeepsTheNinthBlank) {
  ScreenRaster raster(ScreenFont);
  raster.Update(ImageWith(0, 0, 219, 0x07), {}, true);  // █, last but four of the range
  EXPECT_EQ(CellPicture(raster, 0, 0, 0xAAAAAA, 0).substr(0, 10), "#########\n");
  raster.Update(ImageWith(0, 0, 224, 0x07), {}, true);  // α, just past it
  for (int row = 0; row < kCellPixelHeight; ++row) {
    EXPECT_EQ(CellPicture(raster, 0, 0, 0xAAAAAA, 0)[static_cast<size_t>(row * 10 + 8)], '.');
  }
}

TEST(ScreenRasterTest, AttributeColoursWithBrightBackground) {
  struct Case {
    uint8_t attr;
    uint32_t fg;
    uint32_t bg;
  };
  const Case cases[] = {
      {0x1F, kWhite, kBlue},    {0x4F, kWhite, 0xAA0000},   {0x3F, kWhite, 0x00AAAA},
      {0x1E, 0xFFFF55, kBlue},  {0x07, 0xAAAAAA, 0x000000}, {0x70, 0x000000, 0xAAAAAA},
      {0xF0, 0x000000, kWhite}, {0x8E, 0xFFFF55, 0x555555}, {0xC6, 0xAA5500, 0xFF5555},
  };
  for (const Case& c : cases) {
    ScreenRaster raster(ScreenFont);
    ScreenImage image = ImageWith(5, 5, 219, c.attr);  // full block: all foreground
    image[5 * kScreenWidth + 6] = {' ', c.attr};       // space: all background
    raster.Update(image, {}, true);
    EXPECT_EQ(CellPicture(raster, 5, 5, c.fg, c.bg).find_first_not_of("#\n"), std::string::npos)
        << std::hex << int(c.attr);
    EXPECT_EQ(CellPicture(raster, 6, 5, c.fg, c.bg).find_first_not_of(".\n"), std::string::npos)
        << std::hex << int(c.attr);
  }
}

TEST(ScreenRasterTest, CursorOnScanLinesThirteenAndFourteen) {
  ScreenRaster raster(ScreenFont);
  const ScreenImage image = ImageWith(10, 4, ' ', 0x1E);
  raster.Update(image, CursorState{10, 4, true}, true);
  std::string expected;
  for (int row = 0; row < kCellPixelHeight; ++row) {
    expected += row == 13 || row == 14 ? "#########\n" : ".........\n";
  }
  EXPECT_EQ(CellPicture(raster, 10, 4, 0xFFFF55, kBlue), expected);

  // The blink's hidden half, and a hidden cursor, draw the cell plain.
  const std::vector<CellRect> changed = raster.Update(image, CursorState{10, 4, true}, false);
  EXPECT_EQ(changed, (std::vector<CellRect>{{10, 4, 1, 1}}));
  EXPECT_EQ(CellPicture(raster, 10, 4, 0xFFFF55, kBlue).find('#'), std::string::npos);
}

TEST(ScreenRasterTest, RedrawsOnlyChangedCells) {
  ScreenRaster raster(ScreenFont);
  ScreenImage image{};
  EXPECT_EQ(raster.Update(image, {}, true), (std::vector<CellRect>{{0, 0, 80, 25}}));
  EXPECT_TRUE(raster.Update(image, {}, true).empty());

  image[2 * kScreenWidth + 7] = {133, 0x1A};
  image[2 * kScreenWidth + 8] = {'-', 0x17};
  image[20 * kScreenWidth + 79] = {'x', 0x1B};
  EXPECT_EQ(raster.Update(image, {}, true), (std::vector<CellRect>{{7, 2, 2, 1}, {79, 20, 1, 1}}));

  // Moving the cursor redraws the cell it left and the one it reached.
  raster.Update(image, CursorState{1, 1, true}, true);
  EXPECT_EQ(raster.Update(image, CursorState{3, 1, true}, true),
            (std::vector<CellRect>{{1, 1, 1, 1}, {3, 1, 1, 1}}));

  raster.Invalidate();
  EXPECT_EQ(raster.Update(image, CursorState{3, 1, true}, true),
            (std::vector<CellRect>{{0, 0, 80, 25}}));
}

}  // namespace
}  // namespace platform
