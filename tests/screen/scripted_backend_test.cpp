// The tests' scripted back end: the script and its clock, what Present keeps,
// and the text pictures that screen tests compare against.
#include "support/scripted_backend.h"

#include <gtest/gtest.h>

#include "screen/key_codes.h"

namespace kordex_test {
using namespace platform;
namespace {

ScreenImage BlankImage(uint8_t attr) {
  ScreenImage image;
  image.fill(ScreenCell{' ', attr});
  return image;
}

// Writes along the image's linear index without clipping: text that passes column 79 goes on in
// the next row, and the caller must stop by cell 24 * 80 + 79 = 1999. The cast keeps bytes such as
// 0xC9 positive where char is signed.
void Put(ScreenImage& image, int x, int y, const std::string& bytes, uint8_t attr) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    image[y * kScreenWidth + x + static_cast<int>(i)] =
        ScreenCell{static_cast<uint8_t>(bytes[i]), attr};
  }
}

TEST(ScriptedBackendTest, WaitEventHandsOutTheScriptInOrderStampedWithTheClock) {
  ScriptedBackend backend;
  backend.PushKey(kb::F2);
  backend.PushText("a\r");
  backend.PushClick(3, 4);
  backend.PushMouseMove(5, 6);
  backend.PushResize();
  backend.PushTerminate();
  // Six pushes make eight events, since the text gives one key per character and the click gives a
  // press and a release.
  EXPECT_EQ(backend.QueuedCount(), 8u);
  const Clock::time_point now = backend.Clock().Now();
  const Clock::time_point deadline = now + std::chrono::hours(1);
  // The '\r' comes out as Enter. The release carries no button, yet the move after it carries the
  // left one, so a scripted move counts as a drag whatever came before.
  std::vector<InputEvent> expected = {
      {InputKind::kKey, kb::F2, 0, 0, 0},    {InputKind::kKey, kb::ForChar('a'), 0, 0, 0},
      {InputKind::kKey, kb::Enter, 0, 0, 0}, {InputKind::kMouseDown, 0, 3, 4, kButtonLeft},
      {InputKind::kMouseUp, 0, 3, 4, 0},     {InputKind::kMouseMove, 0, 5, 6, kButtonLeft},
      {InputKind::kResize, 0, 0, 0, 0},      {InputKind::kTerminate, 0, 0, 0, 0},
  };
  for (InputEvent& want : expected) {
    want.time = now;
    EXPECT_EQ(backend.WaitEvent(deadline), want);
  }
  EXPECT_TRUE(backend.ScriptDone());
  EXPECT_EQ(backend.Clock().Now(), now) << "handing out input takes no time";
  // At the end: nothing, at once; a wait with a deadline lets time run to it.
  EXPECT_EQ(backend.WaitEvent(deadline), std::nullopt);
  EXPECT_EQ(backend.LastDeadline(), deadline);
  EXPECT_EQ(backend.Clock().Now(), deadline);
  EXPECT_EQ(backend.WaitEvent(std::nullopt), std::nullopt);
  EXPECT_EQ(backend.LastDeadline(), std::nullopt);
  // Eight waits took the events and two found the script at its end; waits that return nothing
  // count too.
  EXPECT_EQ(backend.WaitCount(), 10);
}

// The delay runs from the start and is not begun again by a wait that gives up: after the clock
// has moved to 100 ms, F2 still arrives at 300 ms, not at 400.
TEST(ScriptedBackendTest, DelaysAndTimeoutsMoveTheClock) {
  using std::chrono::milliseconds;
  ScriptedBackend backend;
  const Clock::time_point start = backend.Clock().Now();
  backend.PushDelay(milliseconds(300));
  backend.PushKey(kb::F2);
  backend.PushTimeout();
  backend.PushKey(kb::F3);
  // A poll does not wait for the delayed key.
  EXPECT_EQ(backend.WaitEvent(start), std::nullopt);
  // A deadline before the key arrives passes first.
  EXPECT_EQ(backend.WaitEvent(start + milliseconds(100)), std::nullopt);
  EXPECT_EQ(backend.Clock().Now(), start + milliseconds(100));
  const std::optional<InputEvent> f2 = backend.WaitEvent(start + milliseconds(500));
  ASSERT_TRUE(f2);
  EXPECT_EQ(f2->key_code, kb::F2);
  EXPECT_EQ(f2->time, start + milliseconds(300));
  // The timeout: the deadline passes, whenever it lies.
  EXPECT_EQ(backend.WaitEvent(start + milliseconds(2000)), std::nullopt);
  // F3 is already queued behind the timeout, but this wait must use up the timeout and run to its
  // deadline; only the next wait gets the key.
  EXPECT_EQ(backend.Clock().Now(), start + milliseconds(2000));
  EXPECT_EQ(backend.WaitEvent(std::nullopt)->key_code, kb::F3);
  // Five waits were made. The first had the present time as its deadline, so it is a poll and is
  // not among the four.
  EXPECT_EQ(backend.BlockingWaits().size(), 4u);
}

TEST(ScriptedBackendTest, PresentKeepsTheLastImageAndCursor) {
  ScriptedBackend backend;
  EXPECT_EQ(backend.PresentCount(), 0);
  EXPECT_EQ(backend.CharAt(0, 0), ' ');
  EXPECT_EQ(backend.AttrAt(0, 0), 0x07);
  ScreenImage image = BlankImage(0x1F);
  Put(image, 79, 24, "X", 0x4E);
  backend.Present(image, CursorState{10, 2, true});
  // Both Puts write to the same image, so the second Present still holds the X at (79, 24) along
  // with the new Y.
  Put(image, 0, 0, "Y", 0x70);
  backend.Present(image, CursorState{11, 3, false});
  EXPECT_EQ(backend.PresentCount(), 2);
  EXPECT_EQ(backend.CharAt(79, 24), 'X');
  EXPECT_EQ(backend.AttrAt(79, 24), 0x4E);
  EXPECT_EQ(backend.CharAt(0, 0), 'Y');
  EXPECT_EQ(backend.Cursor(), (CursorState{11, 3, false}));
  EXPECT_EQ(backend.CharAt(80, 0), 0);  // outside the screen
}

TEST(ScriptedBackendTest, RowTextShowsThePictureAlphabet) {
  ScriptedBackend backend;
  ScreenImage image = BlankImage(0x07);
  // A corner, a fret 5 (133), a fret 12 (140), a tall tick (160), a bar line.
  Put(image, 0, 1, "\xC9\xCD\xBB-\x85-\x8C-\xA0\xB3", 0x1F);
  backend.Present(image, CursorState{});
  EXPECT_EQ(backend.RowText(1), "╔═╗-5-⑫-|│" + std::string(70, ' '));
  EXPECT_EQ(backend.RowBytes(1).substr(0, 5), "\xC9\xCD\xBB-\x85");
  // RowBytes gives one byte per cell, so its size is the screen's width, while RowText's UTF-8
  // signs take several bytes each.
  EXPECT_EQ(backend.RowBytes(1).size(), 80u);
}

TEST(ScriptedBackendTest, ScreenTextIsTwentyFiveTrimmedLines) {
  ScriptedBackend backend;
  ScreenImage image = BlankImage(0x07);
  Put(image, 0, 0, "top", 0x07);
  Put(image, 0, 24, "bottom", 0x07);
  backend.Present(image, CursorState{});
  const std::string text = backend.ScreenText();
  // The 24 newlines stand between the 25 rows, with none after the last, and the blank rows
  // between shrink to nothing.
  EXPECT_EQ(text, "top" + std::string(24, '\n') + "bottom");
}

TEST(ScriptedBackendTest, AttributePictureUsesTheLegend) {
  ScriptedBackend backend;
  ScreenImage image = BlankImage(0x1F);
  Put(image, 2, 0, "ab", 0x70);
  Put(image, 4, 0, "c", 0x4E);
  backend.Present(image, CursorState{});
  const std::string row = backend.AttrRowText(0, {{0x1F, '.'}, {0x70, 'M'}});
  // 0x4E is not in the legend, so column 4 shows '?'.
  EXPECT_EQ(row.substr(0, 6), "..MM?.");
  // Rows are not trimmed here: 25 * 80 signs and 24 newlines make 2024.
  EXPECT_EQ(backend.AttrScreenText({{0x1F, '.'}}).size(), 25u * 80u + 24u);
}

// One call to each must leave both counts at one, so neither call may move the other's counter.
TEST(ScriptedBackendTest, SuspendAndResumeAreCounted) {
  ScriptedBackend backend;
  backend.Suspend();
  backend.Resume();
  EXPECT_EQ(backend.SuspendCount(), 1);
  EXPECT_EQ(backend.ResumeCount(), 1);
}

}  // namespace
}  // namespace kordex_test
