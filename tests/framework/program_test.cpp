// The event loop: Idle and the waits it blocks in, presenting only changes,
// mouse auto-repeat, termination, resize and the end of input.
#include "framework/program.h"

#include <gtest/gtest.h>

#include "fake_backend.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/window.h"
#include "test_app.h"

namespace fwtest {
namespace {

using std::chrono::milliseconds;

TEST(EventLoop, IdleRunsBeforeEveryBlockingWaitWhichUsesTheIdleDeadline) {
  FakeBackend fake;
  TestApp app(&fake);
  const auto deadline = Clock::now() + milliseconds(50);
  app.SetIdleDeadline(deadline);
  fake.Timeout();
  fake.Key(kb::F2);
  fake.Key(kb::AltX);  // issues cmExit; the end of input then ends the loop
  app.Run();

  ASSERT_GE(fake.blocking_waits.size(), 2u);
  EXPECT_EQ(fake.blocking_waits[0], deadline);
  EXPECT_EQ(fake.blocking_waits[1], std::nullopt) << "a passed deadline is forgotten";
  EXPECT_EQ(app.idle_calls, static_cast<int>(fake.blocking_waits.size()));
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmSave, cmExit}));
}

TEST(EventLoop, IdleKeepsRunningWhileADialogIsOpen) {
  FakeBackend fake;
  TestApp app(&fake);
  app.RunUntilQueueEmpty();
  const int before = app.idle_calls;
  fake.Pause();
  fake.Key(kb::F7);
  fake.Pause();
  fake.Key(kb::Esc);
  EXPECT_EQ(app.ExecuteDialog(new TDialog(TRect(0, 0, 30, 8), "Ask"), nullptr), cmCancel);
  EXPECT_GE(app.idle_calls - before, 2);
}

TEST(EventLoop, PresentsOnlyWhenTheScreenChanged) {
  FakeBackend fake;
  TestApp app(&fake);
  app.RunUntilQueueEmpty();
  ASSERT_EQ(fake.presents, 1);
  EXPECT_EQ(TrimRight(RowCells(fake.last, 0)), "  File  Edit  Play");

  fake.Key(kb::F7);  // nobody takes it
  fake.Key(kb::F9);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.presents, 1);

  TView::DisableCommand(cmPlay);  // greys Play in the menu? only in the box; no visible change
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.presents, 1);

  app.deskTop->Insert(new TWindow(TRect(10, 2, 40, 10), "Song", wnNoNumber));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.presents, 2);
  EXPECT_NE(RowCells(fake.last, 3).find(" Song "), std::string::npos);
}

TEST(EventLoop, ResizeForcesAFullPresent) {
  FakeBackend fake;
  TestApp app(&fake);
  app.RunUntilQueueEmpty();
  fake.Notice(platform::InputKind::kResize);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.presents, 2);
}

// Counts auto-repeat events; a release ends the application's loop.
class AutoCounter : public TView {
 public:
  explicit AutoCounter(const TRect& r) : TView(r) { eventMask |= evMouseAuto | evMouseUp; }
  int autos = 0;
  void HandleEvent(TEvent& e) override {
    if (e.what == evMouseAuto) ++autos;
    if (e.what == evMouseUp) TProgram::application->EndModal(cmQuit);
  }
};

TEST(EventLoop, HeldButtonRepeatsAfter400msThenEvery100ms) {
  FakeBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* counter = new AutoCounter(TRect(0, 0, 10, 5));
  app.deskTop->Insert(counter);
  fake.Down(3, 3);
  fake.Timeout();
  fake.Timeout();
  fake.Timeout();
  fake.Up(3, 3);
  app.Run();

  EXPECT_EQ(counter->autos, 3);
  ASSERT_EQ(fake.blocking_waits.size(), 3u) << "the release is read without blocking";
  for (const auto& wait : fake.blocking_waits) ASSERT_TRUE(wait);
  const auto first_wait = *fake.blocking_waits[0] - fake.blocking_wait_times[0];
  EXPECT_LE(first_wait, milliseconds(400));
  EXPECT_GT(first_wait, milliseconds(0));
  EXPECT_EQ(*fake.blocking_waits[1] - *fake.blocking_waits[0], milliseconds(100));
  EXPECT_EQ(*fake.blocking_waits[2] - *fake.blocking_waits[1], milliseconds(100));
}

TEST(EventLoop, NoDeadlineOnceTheButtonIsReleased) {
  FakeBackend fake;
  TestApp app(&fake);
  fake.Click(5, 5);
  fake.Key(kb::F2);
  app.Run();
  ASSERT_EQ(fake.blocking_waits.size(), 1u) << "only the wait that finds the end blocks";
  EXPECT_EQ(fake.blocking_waits[0], std::nullopt);
}

TEST(EventLoop, TerminateReachesTheApplicationAsACommand) {
  FakeBackend fake;
  TestApp app(&fake);
  fake.Notice(platform::InputKind::kTerminate);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTerminateRequest}));
}

TEST(EventLoop, TerminateClosesAnOpenDialogWithCancelFirst) {
  FakeBackend fake;
  TestApp app(&fake);
  fake.Notice(platform::InputKind::kTerminate);
  fake.Key(kb::Enter);  // never read by the dialog
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Ask");
  EXPECT_EQ(app.ExecuteDialog(dialog, nullptr), cmCancel);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(app.commands.front(), cmTerminateRequest);
}

TEST(EventLoop, UnhandledTerminateEndsTheLoop) {
  FakeBackend fake;
  TApplication app(&fake);
  fake.Notice(platform::InputKind::kTerminate);
  fake.Key(kb::F2);
  app.Run();
  EXPECT_EQ(app.endState, cmQuit);
  EXPECT_EQ(fake.script.size(), 1u) << "F2 was never read";
}

TEST(EventLoop, TheEndOfInputEndsRunAndOpenDialogs) {
  FakeBackend fake;
  TApplication app(&fake);
  EXPECT_EQ(app.ExecuteDialog(new TDialog(TRect(0, 0, 30, 8), "Ask"), nullptr), cmCancel);
  app.Run();
  EXPECT_EQ(app.endState, cmQuit);
}

TEST(EventLoop, TheFocusedViewsCursorReachesTheBackend) {
  FakeBackend fake;
  TestApp app(&fake);
  auto* w = new TWindow(TRect(10, 2, 40, 10), "Song", wnNoNumber);
  auto* line = new TInputLine(TRect(2, 2, 20, 3), 10);
  w->Insert(line);
  app.InsertWindow(w);
  fake.Type("abc");
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.cursor, (platform::CursorState{10 + 2 + 4, 1 + 2 + 2, true}));
  EXPECT_EQ(Cells(fake.last, 13, 5, 3), "abc");
}

// Shows a number; counts how often it is drawn.
class Counter : public TView {
 public:
  explicit Counter(int x) : TView(TRect(x, 0, x + 1, 1)) {}
  int value = 0;
  int draws = 0;
  void Draw() override {
    ++draws;
    WriteChar(0, 0, static_cast<uint8_t>('0' + value), 0x07, 1);
  }
};

// While drawing, sets the value of another view (as a view updates its
// window's indicators and scroll bars from its Draw).
class Feeder : public TView {
 public:
  explicit Feeder(Counter* target) : TView(TRect(0, 0, 1, 1)), target_(target) {}
  int next = 1;
  void Draw() override {
    target_->value = next;
    target_->DrawView();
  }

 private:
  Counter* target_;
};

TEST(Composition, ChangesMadeWhileDrawingShowInTheSamePresent) {
  FakeBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* later = new Counter(5);
  auto* earlier = new Counter(3);
  app.deskTop->Insert(earlier);
  app.deskTop->Insert(new Feeder(later));
  app.deskTop->Insert(later);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Cells(fake.last, 5, 1, 1), "1");
  EXPECT_EQ(later->draws, 1) << "drawn after the change: no second pass";
  EXPECT_EQ(fake.presents, 1);

  auto* back_feeder = new Feeder(earlier);
  back_feeder->next = 7;
  app.deskTop->Insert(back_feeder);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Cells(fake.last, 3, 1, 1), "7") << "an earlier view is drawn again";
  EXPECT_EQ(fake.presents, 2);
}

// Counts the command-set change notices it receives.
class NoticeCounter : public TView {
 public:
  NoticeCounter() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
  int notices = 0;
  void HandleEvent(TEvent& e) override {
    if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++notices;
  }
};

TEST(CommandSet, OnlyNumbersBelow256CanBeDisabledAndChangesAreAnnouncedOnce) {
  FakeBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* counter = new NoticeCounter;
  app.deskTop->Insert(counter);

  TView::DisableCommands({cmPlay, cmStop, cmExit});
  EXPECT_FALSE(TView::CommandEnabled(cmPlay));
  EXPECT_FALSE(TView::CommandEnabled(cmStop));
  EXPECT_TRUE(TView::CommandEnabled(cmExit));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(counter->notices, 1);

  TView::DisableCommand(cmPlay);  // already disabled: no change
  app.RunUntilQueueEmpty();
  EXPECT_EQ(counter->notices, 1);

  TView::EnableCommand(cmPlay);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(counter->notices, 2);
  EXPECT_TRUE(TView::CommandEnabled(cmPlay));
}

}  // namespace
}  // namespace fwtest
