// The in-memory back end: the input queue, what Present keeps, and the text
// pictures that screen tests compare against.
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace platform {
namespace {

// Drives the in-memory back end the way a screen test would: events are pushed and taken back
// through WaitEvent, and images are built cell by cell, presented and read back as characters,
// attributes or text. BlankImage and Put prepare the images; Present must come before the reads,
// which otherwise show the initial blank screen. Counters and the last deadline let a test see how
// the back end was called.
ScreenImage BlankImage(uint8_t attr) {
  ScreenImage image;
  image.fill(ScreenCell{' ', attr});
  return image;
}

void Put(ScreenImage& image, int x, int y, const std::string& bytes, uint8_t attr) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Cells are stored row by row: x 79, y 24 is index 24 * 80 + 79 = 1999, the last one. Nothing
    // is clipped, so a string must fit in what is left of its row.
    image[y * kScreenWidth + x + static_cast<int>(i)] =
        ScreenCell{static_cast<uint8_t>(bytes[i]), attr};
  }
}

TEST(HeadlessBackendTest, WaitEventHandsOutTheQueueInOrderAndNeverBlocks) {
  HeadlessBackend backend;
  backend.PushKey(kb::F2);
  backend.PushText("a\r");
  backend.PushClick(3, 4);
  backend.PushMouseMove(5, 6);
  backend.PushResize();
  backend.PushTerminate();
  // PushText queues one key per character and PushClick a press and a release: 1 + 2 + 2 + 1 + 1 +
  // 1 = 8.
  EXPECT_EQ(backend.QueuedCount(), 8u);
  const Clock::time_point deadline = Clock::now() + std::chrono::hours(1);
  const std::vector<InputEvent> expected = {
      {InputKind::kKey, kb::F2, 0, 0, 0},    {InputKind::kKey, kb::ForChar('a'), 0, 0, 0},
      {InputKind::kKey, kb::Enter, 0, 0, 0}, {InputKind::kMouseDown, 0, 3, 4, kButtonLeft},
      {InputKind::kMouseUp, 0, 3, 4, 0},     {InputKind::kMouseMove, 0, 5, 6, kButtonLeft},
      {InputKind::kResize, 0, 0, 0, 0},      {InputKind::kTerminate, 0, 0, 0, 0},
  };
  for (const InputEvent& want : expected) EXPECT_EQ(backend.WaitEvent(deadline), want);
  EXPECT_TRUE(backend.QueueEmpty());
  // Empty: nothing, at once, even with an hour-long deadline or none at all.
  EXPECT_EQ(backend.WaitEvent(deadline), std::nullopt);
  EXPECT_EQ(backend.LastDeadline(), deadline);
  EXPECT_EQ(backend.WaitEvent(std::nullopt), std::nullopt);
  EXPECT_EQ(backend.LastDeadline(), std::nullopt);
  // Eight calls that returned events plus two on the empty queue.
  EXPECT_EQ(backend.WaitCount(), 10);
}

TEST(HeadlessBackendTest, PresentKeepsTheLastImageAndCursor) {
  HeadlessBackend backend;
  EXPECT_EQ(backend.PresentCount(), 0);
  EXPECT_EQ(backend.CharAt(0, 0), ' ');
  EXPECT_EQ(backend.AttrAt(0, 0), 0x07);
  ScreenImage image = BlankImage(0x1F);
  Put(image, 79, 24, "X", 0x4E);
  backend.Present(image, CursorState{10, 2, true});
  // The same image is presented again, so the second frame holds both the X and the Y.
  Put(image, 0, 0, "Y", 0x70);
  backend.Present(image, CursorState{11, 3, false});
  EXPECT_EQ(backend.PresentCount(), 2);
  EXPECT_EQ(backend.CharAt(79, 24), 'X');
  EXPECT_EQ(backend.AttrAt(79, 24), 0x4E);
  EXPECT_EQ(backend.CharAt(0, 0), 'Y');
  EXPECT_EQ(backend.Cursor(), (CursorState{11, 3, false}));
  // Column 80 must give 0, not run on to the first cell of row 1.
  EXPECT_EQ(backend.CharAt(80, 0), 0);  // outside the screen
}

TEST(HeadlessBackendTest, RowTextShowsTheTerminalGlyphs) {
  HeadlessBackend backend;
  ScreenImage image = BlankImage(0x07);
  // A corner, a fret 5 (133), a fret 12 (140), a tall tick (160), a bar line.
  Put(image, 0, 1, "\xC9\xCD\xBB-\x85-\x8C-\xA0\xB3", 0x1F);
  backend.Present(image, CursorState{});
  // Ten glyphs and 70 spaces make 80 columns, though the UTF-8 string is longer in bytes. RowBytes
  // keeps one raw byte per cell.
  EXPECT_EQ(backend.RowText(1), "╔═╗-5-⑫-││" + std::string(70, ' '));
  EXPECT_EQ(backend.RowBytes(1).substr(0, 5), "\xC9\xCD\xBB-\x85");
  EXPECT_EQ(backend.RowBytes(1).size(), 80u);
}

TEST(HeadlessBackendTest, ScreenTextIsTwentyFiveLines) {
  HeadlessBackend backend;
  ScreenImage image = BlankImage(0x07);
  Put(image, 0, 0, "top", 0x07);
  Put(image, 0, 24, "bottom", 0x07);
  backend.Present(image, CursorState{});
  const std::string text = backend.ScreenText();
  // Newlines stand between rows with none at the end, so the last 80 bytes are row 24.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24);
  EXPECT_EQ(text.substr(0, 3), "top");
  EXPECT_EQ(text.substr(text.size() - 80, 6), "bottom");
}

TEST(HeadlessBackendTest, AttributePictureUsesTheLegend) {
  HeadlessBackend backend;
  ScreenImage image = BlankImage(0x1F);
  Put(image, 2, 0, "ab", 0x70);
  Put(image, 4, 0, "c", 0x4E);
  backend.Present(image, CursorState{});
  // Attribute 0x4E is not in the legend and shows as '?'.
  const std::string row = backend.AttrRowText(0, {{0x1F, '.'}, {0x70, 'M'}});
  EXPECT_EQ(row.substr(0, 6), "..MM?.");
  EXPECT_EQ(backend.AttrScreenText({{0x1F, '.'}}).size(), 25u * 80u + 24u);
}

TEST(HeadlessBackendTest, SuspendAndResumeAreCounted) {
  HeadlessBackend backend;
  backend.Suspend();
  backend.Resume();
  EXPECT_EQ(backend.SuspendCount(), 1);
  EXPECT_EQ(backend.ResumeCount(), 1);
}

}  // namespace
}  // namespace platform
