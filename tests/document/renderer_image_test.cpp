// The image primitives keep within their row: WriteText to position 80, the
// clipped form to the view's 78 positions.
#include <gtest/gtest.h>

#include "document/tab_draw_image.h"
#include "renderer_picture.h"

namespace kordex_test {
namespace {

class RendererImageTest : public ::testing::Test {
 protected:
  // Every test starts from a cleared image, so unwritten positions read as spaces with the
  // background attribute.
  RendererImageTest() { ClearImage(image); }
  TabImage image;
};

TEST_F(RendererImageTest, ClearImageDrawsOnlyTheSeparator) {
  // The separator is as wide as the view, 78 positions; 79 and 80 stay blank.
  EXPECT_EQ(Text(image, 11, 1, 80), Repeat("─", 78) + "  ");
  EXPECT_EQ(Attrs(image, 11, 1, 80), std::string(78, 'b') + "..");
  EXPECT_EQ(Text(image, 10, 1, 80), std::string(80, ' '));
  EXPECT_EQ(Attrs(image, 25, 1, 80), std::string(80, '.'));
}

TEST_F(RendererImageTest, WriteTextStopsAtPosition80) {
  // Positions count from 1: 76 to 80 take "abcde", and the last two letters are dropped.
  WriteText(image, 1, 76, 0x1E, "abcdefg");
  EXPECT_EQ(Text(image, 1, 74, 80), "  abcde");
  EXPECT_EQ(Attrs(image, 1, 74, 80), "..YYYYY");
  EXPECT_EQ(Text(image, 2, 1, 3), "   ");  // nothing wraps into the next row
}

TEST_F(RendererImageTest, WriteTextClippedStopsAtPosition78) {
  // The same text keeps only "abc" here, at positions 76 to 78.
  WriteTextClipped(image, 1, 76, 0x1E, "abcdefg");
  EXPECT_EQ(Text(image, 1, 74, 80), "  abc  ");
  EXPECT_EQ(Attrs(image, 1, 74, 80), "..YYY..");
  WriteCharClipped(image, 1, 79, 0x1E, 'z');
  EXPECT_EQ(Text(image, 1, 79, 79), " ");
}

TEST_F(RendererImageTest, FillSpacesAndSetAttribute) {
  WriteText(image, 3, 1, 0x1A, "abcdef");
  // The last argument is a count: positions 2 and 3 turn into spaces. Counts of zero and below, as
  // in the next two calls, change nothing, so the "d" and "e" stay.
  FillSpaces(image, 3, 2, 0x4F, 2);
  FillSpaces(image, 3, 5, 0x4F, 0);
  FillSpaces(image, 3, 5, 0x4F, -3);
  EXPECT_EQ(Text(image, 3, 1, 6), "a  def");
  EXPECT_EQ(Attrs(image, 3, 1, 6), "GRRGGG");

  // Only the colours of positions 4 and 5 change; their letters are kept.
  SetAttribute(image, 3, 4, 0x3F, 2);
  EXPECT_EQ(Text(image, 3, 1, 6), "a  def");
  EXPECT_EQ(Attrs(image, 3, 1, 6), "GRRMMG");

  SetAttribute(image, 4, 79, 0x3F, 5);  // positions 79 and 80 may change, no further
  EXPECT_EQ(Attrs(image, 4, 78, 80), ".MM");
  EXPECT_EQ(Attrs(image, 5, 1, 3), "...");
}

}  // namespace
}  // namespace kordex_test
