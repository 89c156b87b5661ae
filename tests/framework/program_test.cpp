// The event loop: Idle and the waits it blocks in, presenting only changes,
// mouse auto-repeat, termination, resize and the end of input.
#include "framework/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/window.h"
#include "support/scripted_backend.h"
#include "test_app.h"

namespace kordex_test {
namespace {

using std::chrono::milliseconds;

// Runs the program's event loop on a scripted backend whose clock moves only as the script and the
// waits require. Tests queue input, run the loop, and then check the recorded waits, the present
// count, the commands or what small probe views have counted. Run goes on until the loop is ended,
// if only by the end of input, while RunUntilQueueEmpty returns with the application still usable,
// so a test can go on in steps. Tests that insert views before any loop has run call
// InitScreenViews first.
TEST(EventLoop, IdleRunsBeforeEveryBlockingWaitWhichUsesTheIdleDeadline) {
  ScriptedBackend fake;
  TestApp app(&fake);
  const auto deadline = app.Now() + milliseconds(50);
  app.SetIdleDeadline(deadline);
  fake.PushTimeout();
  fake.PushKey(kb::F2);
  fake.PushKey(kb::AltX);  // issues cmExit; the end of input then ends the loop
  app.Run();

  ASSERT_GE(fake.BlockingWaits().size(), 2u);
  // The scripted timeout ends this wait. F2 and Alt+X are then read without blocking, so the
  // second blocking wait is the one that meets the end of input.
  EXPECT_EQ(fake.BlockingWaits()[0], deadline);
  EXPECT_EQ(fake.BlockingWaits()[1], std::nullopt) << "a passed deadline is forgotten";
  EXPECT_EQ(app.idle_calls, static_cast<int>(fake.BlockingWaits().size()));
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmSave, cmExit}));
}

TEST(EventLoop, IdleKeepsRunningWhileADialogIsOpen) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.RunUntilQueueEmpty();
  // The loop has already idled by now, so only the calls made while the dialog is open are
  // counted.
  const int before = app.idle_calls;
  fake.Pause();
  fake.PushKey(kb::F7);
  fake.Pause();
  fake.PushKey(kb::Esc);
  EXPECT_EQ(app.ExecuteDialog(new TDialog(TRect(0, 0, 30, 8), "Ask"), nullptr), cmCancel);
  EXPECT_GE(app.idle_calls - before, 2);
}

TEST(EventLoop, PresentsOnlyWhenTheScreenChanged) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.RunUntilQueueEmpty();
  // Settles the first picture; the counts below are measured against this one present.
  ASSERT_EQ(fake.PresentCount(), 1);
  EXPECT_EQ(TrimRight(RowCells(fake.Image(), 0)), "  File  Edit  Play");

  fake.PushKey(kb::F7);  // nobody takes it
  fake.PushKey(kb::F9);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.PresentCount(), 1);

  TView::DisableCommand(cmPlay);  // greys Play in the menu? only in the box; no visible change
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.PresentCount(), 1);

  app.deskTop->Insert(new TWindow(TRect(10, 2, 40, 10), "Song", wnNoNumber));
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.PresentCount(), 2);
  // The window's top row 2 is screen row 3, as the desktop starts below the menu bar.
  EXPECT_NE(RowCells(fake.Image(), 3).find(" Song "), std::string::npos);
}

TEST(EventLoop, ResizeForcesAFullPresent) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.RunUntilQueueEmpty();
  fake.PushResize();
  app.RunUntilQueueEmpty();
  // Nothing on the screen differs, so without the resize the count would have stayed at 1.
  EXPECT_EQ(fake.PresentCount(), 2);
}

// Counts auto-repeat events; a release ends the application's loop.
class AutoCounter : public TView {
 public:
  // Both event kinds are added to the mask so that HandleEvent is given them.
  explicit AutoCounter(const TRect& r) : TView(r) { eventMask |= evMouseAuto | evMouseUp; }
  int autos = 0;
  void HandleEvent(TEvent& e) override {
    if (e.what == evMouseAuto) ++autos;
    if (e.what == evMouseUp) TProgram::application->EndModal(cmQuit);
  }
};

TEST(EventLoop, HeldButtonRepeatsAfter400msThenEvery100ms) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* counter = new AutoCounter(TRect(0, 0, 10, 5));
  app.deskTop->Insert(counter);
  fake.PushMouseDown(3, 3);
  // Each timeout lets one wait run out and so produces one repeat.
  fake.PushTimeout();
  fake.PushTimeout();
  fake.PushTimeout();
  fake.PushMouseUp(3, 3);
  app.Run();

  EXPECT_EQ(counter->autos, 3);
  ASSERT_EQ(fake.BlockingWaits().size(), 3u) << "the release is read without blocking";
  // The waits are dereferenced below, which is undefined for an empty optional.
  for (const auto& wait : fake.BlockingWaits()) ASSERT_TRUE(wait);
  // The first deadline is measured from the moment its wait began, the later ones from the
  // deadline before, so the repeats do not drift.
  EXPECT_EQ(*fake.BlockingWaits()[0] - fake.BlockingWaitTimes()[0], milliseconds(400));
  EXPECT_EQ(*fake.BlockingWaits()[1] - *fake.BlockingWaits()[0], milliseconds(100));
  EXPECT_EQ(*fake.BlockingWaits()[2] - *fake.BlockingWaits()[1], milliseconds(100));
}

// The same on the script's clock alone: the button is held for 650 ms, so
// repeats come at 400, 500 and 600 ms, each stamped by the clock.
TEST(EventLoop, HeldButtonRepeatsOnTheInjectedClock) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* counter = new AutoCounter(TRect(0, 0, 10, 5));
  app.deskTop->Insert(counter);
  const Clock::time_point start = fake.Clock().Now();
  fake.PushMouseDown(3, 3);
  fake.PushDelay(milliseconds(650));
  fake.PushMouseUp(3, 3);
  app.Run();

  EXPECT_EQ(counter->autos, 3);
  // The fourth wait is for a repeat due at 700 ms; the release at 650 ms cuts it short, which
  // leaves three repeats.
  ASSERT_GE(fake.BlockingWaits().size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fake.BlockingWaits()[i], start + milliseconds(400 + 100 * i)) << i;
  }
  EXPECT_EQ(fake.Clock().Now(), start + milliseconds(650)) << "the release came on time";
}

// Records every press and whether the loop called it a double click.
class ClickRecorder : public TView {
 public:
  explicit ClickRecorder(const TRect& r) : TView(r) {}
  std::vector<bool> doubles;
  void HandleEvent(TEvent& e) override {
    // One entry for each press, in order, so the test can compare the whole sequence.
    if (e.what == evMouseDown) doubles.push_back(e.mouse.doubleClick);
  }
};

TEST(EventLoop, DoubleClickIsTwoPressesOnOneCellWithin300ms) {
  struct Case {
    int second_x;
    int gap_ms;
    bool double_click;
  };
  // The limit is inclusive: a gap of 300 ms still counts and 301 does not. The last case is quick
  // enough but lands on the next cell.
  for (const Case c :
       {Case{4, 0, true}, Case{4, 300, true}, Case{4, 301, false}, Case{5, 100, false}}) {
    ScriptedBackend fake;
    TestApp app(&fake);
    app.InitScreenViews();
    auto* recorder = new ClickRecorder(TRect(0, 0, 20, 10));
    app.deskTop->Insert(recorder);
    fake.PushClick(4, 3);
    fake.PushDelay(milliseconds(c.gap_ms));
    fake.PushClick(c.second_x, 3);
    fake.PushDelay(milliseconds(100));
    fake.PushClick(c.second_x, 3);  // after a double click, a third press starts anew
    app.Run();
    // The third press comes 100 ms after the second on the same cell, so its answer is the
    // opposite. A gap of 300 gives false, true, false, as the pair is used up; a gap of 301 gives
    // false, false, true, as the second press starts a new pair.
    EXPECT_EQ(recorder->doubles, (std::vector<bool>{false, c.double_click, !c.double_click}))
        << "second press at x=" << c.second_x << " after " << c.gap_ms << " ms";
  }
}

// Timers run their owner's action when due, the earliest first; the loop
// sleeps until the earliest, and a cancelled timer never runs.
TEST(EventLoop, NamedTimersFireEarliestFirstAndCanBeCancelled) {
  constexpr TTimerId kStrum = kFirstAppTimer;
  constexpr TTimerId kColumn = kFirstAppTimer + 1;
  constexpr TTimerId kRecovery = kFirstAppTimer + 2;
  ScriptedBackend fake;
  TestApp app(&fake);
  const Clock::time_point start = app.Now();
  std::vector<std::pair<TTimerId, Clock::duration>> fired;
  const auto note = [&](TTimerId id) {
    // The id is copied because note's parameter is gone when the action runs; the variables taken
    // by reference outlive Run.
    return [&, id] { fired.emplace_back(id, app.Now() - start); };
  };
  // Armed out of order on purpose of the check: the 250 ms timer comes first, so firing in the
  // order of arming would fail.
  app.ArmTimer(kColumn, start + milliseconds(250), note(kColumn));
  app.ArmTimer(kStrum, start + milliseconds(40), note(kStrum));
  app.ArmTimer(kRecovery, start + milliseconds(100), note(kRecovery));
  app.CancelTimer(kRecovery);
  EXPECT_FALSE(app.TimerArmed(kRecovery));
  // The script is empty, yet the loop does not end at once: a wait with a deadline lasts until the
  // timer is due, and only the wait without one meets the end of input.
  app.Run();

  EXPECT_EQ(fired, (std::vector<std::pair<TTimerId, Clock::duration>>{
                       {kStrum, milliseconds(40)}, {kColumn, milliseconds(250)}}));
  ASSERT_GE(fake.BlockingWaits().size(), 3u);
  EXPECT_EQ(fake.BlockingWaits()[0], start + milliseconds(40));
  // The wait goes straight from 40 to 250 ms, so the cancelled timer at 100 ms does not even wake
  // the loop.
  EXPECT_EQ(fake.BlockingWaits()[1], start + milliseconds(250));
  EXPECT_EQ(fake.BlockingWaits()[2], std::nullopt) << "no timer left";
  EXPECT_FALSE(app.TimerArmed(kStrum));
}

// An action may arm its own timer again: a periodic timer.
TEST(EventLoop, ATimerReArmedByItsActionRepeats) {
  ScriptedBackend fake;
  TestApp app(&fake);
  int runs = 0;
  // A std::function rather than auto, because the lambda has to name itself to arm the timer
  // again.
  std::function<void()> tick = [&] {
    // Runs 1 and 2 arm the timer for 1000 and 1500 ms; run 3 does not, so no deadline is left and
    // Run can end.
    if (++runs < 3) app.ArmTimer(kFirstAppTimer, app.Now() + milliseconds(500), tick);
  };
  const Clock::time_point start = app.Now();
  app.ArmTimer(kFirstAppTimer, start + milliseconds(500), tick);
  app.Run();
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(app.Now(), start + milliseconds(1500));
}

TEST(EventLoop, NoDeadlineOnceTheButtonIsReleased) {
  ScriptedBackend fake;
  TestApp app(&fake);
  fake.PushClick(5, 5);
  fake.PushKey(kb::F2);
  app.Run();
  ASSERT_EQ(fake.BlockingWaits().size(), 1u) << "only the wait that finds the end blocks";
  // A repeat deadline that outlived the release would show up here in place of nullopt.
  EXPECT_EQ(fake.BlockingWaits()[0], std::nullopt);
}

TEST(EventLoop, TerminateReachesTheApplicationAsACommand) {
  ScriptedBackend fake;
  TestApp app(&fake);
  fake.PushTerminate();
  app.RunUntilQueueEmpty();
  // TestApp records the command and the loop is not ended by it, unlike with the plain
  // TApplication further down.
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{cmTerminateRequest}));
}

TEST(EventLoop, TerminateClosesAnOpenDialogWithCancelFirst) {
  ScriptedBackend fake;
  TestApp app(&fake);
  fake.PushTerminate();
  fake.PushKey(kb::Enter);  // never read by the dialog
  auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Ask");
  // The dialog gives up with cmCancel, and the request is still there for the application's own
  // loop to deliver.
  EXPECT_EQ(app.ExecuteDialog(dialog, nullptr), cmCancel);
  app.RunUntilQueueEmpty();
  // Only the first command is compared, since the Enter left in the queue is read after the
  // request.
  EXPECT_EQ(app.commands.front(), cmTerminateRequest);
}

TEST(EventLoop, UnhandledTerminateEndsTheLoop) {
  ScriptedBackend fake;
  // A plain TApplication, so nothing handles the request and the loop ends with cmQuit.
  TApplication app(&fake);
  fake.PushTerminate();
  fake.PushKey(kb::F2);
  app.Run();
  EXPECT_EQ(app.endState, cmQuit);
  EXPECT_EQ(fake.QueuedCount(), 1u) << "F2 was never read";
}

TEST(EventLoop, TheEndOfInputEndsRunAndOpenDialogs) {
  ScriptedBackend fake;
  TApplication app(&fake);
  EXPECT_EQ(app.ExecuteDialog(new TDialog(TRect(0, 0, 30, 8), "Ask"), nullptr), cmCancel);
  // The end of input is met a second time here: it closed the dialog's loop and now ends the main
  // one.
  app.Run();
  EXPECT_EQ(app.endState, cmQuit);
}

TEST(EventLoop, TheFocusedViewsCursorReachesTheBackend) {
  ScriptedBackend fake;
  TestApp app(&fake);
  auto* w = new TWindow(TRect(10, 2, 40, 10), "Song", wnNoNumber);
  auto* line = new TInputLine(TRect(2, 2, 20, 3), 10);
  w->Insert(line);
  app.InsertWindow(w);
  fake.PushText("abc");
  app.RunUntilQueueEmpty();
  EXPECT_EQ(fake.Cursor(), (platform::CursorState{10 + 2 + 4, 1 + 2 + 2, true}));
  EXPECT_EQ(Cells(fake.Image(), 13, 5, 3), "abc");
}

// Shows a number; counts how often it is drawn.
class Counter : public TView {
 public:
  explicit Counter(int x) : TView(TRect(x, 0, x + 1, 1)) {}
  int value = 0;
  int draws = 0;
  void Draw() override {
    ++draws;
    // Draws a single digit, so value has to stay within 0 to 9.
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
    // Asks for the target to be redrawn from inside this view's own Draw, the situation the
    // composition test is about.
    target_->DrawView();
  }

 private:
  Counter* target_;
};

TEST(Composition, ChangesMadeWhileDrawingShowInTheSamePresent) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* later = new Counter(5);
  auto* earlier = new Counter(3);
  // Views are drawn in the order of insertion, so the feeder runs after the first counter and
  // before the second.
  app.deskTop->Insert(earlier);
  app.deskTop->Insert(new Feeder(later));
  app.deskTop->Insert(later);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Cells(fake.Image(), 5, 1, 1), "1");
  EXPECT_EQ(later->draws, 1) << "drawn after the change: no second pass";
  EXPECT_EQ(fake.PresentCount(), 1);

  auto* back_feeder = new Feeder(earlier);
  back_feeder->next = 7;
  app.deskTop->Insert(back_feeder);
  app.RunUntilQueueEmpty();
  EXPECT_EQ(Cells(fake.Image(), 3, 1, 1), "7") << "an earlier view is drawn again";
  // The counter had already been drawn when the feeder changed it; the second drawing is folded
  // into the same present, so the count rises by one only.
  EXPECT_EQ(fake.PresentCount(), 2);
}

// Counts the command-set change notices it receives.
class NoticeCounter : public TView {
 public:
  // Broadcasts are added to the mask because the change notice arrives as one.
  NoticeCounter() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
  int notices = 0;
  void HandleEvent(TEvent& e) override {
    if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++notices;
  }
};

TEST(CommandSet, OnlyNumbersBelow256CanBeDisabledAndChangesAreAnnouncedOnce) {
  ScriptedBackend fake;
  TestApp app(&fake);
  app.InitScreenViews();
  auto* counter = new NoticeCounter;
  app.deskTop->Insert(counter);

  TView::DisableCommands({cmPlay, cmStop, cmExit});
  EXPECT_FALSE(TView::CommandEnabled(cmPlay));
  EXPECT_FALSE(TView::CommandEnabled(cmStop));
  // Listed with the others but left enabled, as its number is not below 256.
  EXPECT_TRUE(TView::CommandEnabled(cmExit));
  app.RunUntilQueueEmpty();
  // Two commands changed, but the notice is sent once, when the loop next runs.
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
}  // namespace kordex_test
