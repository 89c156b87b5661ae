// TProgram and TApplication: the root group of the screen, as large as the
// back end's screen (80 x 25 unless a terminal is larger, Backend::Size). It
// owns the menu bar (the top row), the desktop (the rows between) and the
// status line (the bottom row), lays them out again when the screen is
// resized, runs the
// event loop over a platform::Backend, has the view tree composed into the
// screen image (TScreenCompositor) and presented once per loop turn when
// something changed, and keeps the command set's change notice.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "framework/group.h"
#include "framework/screen_compositor.h"
#include "framework/timer_set.h"
#include "screen/backend.h"

class TDesktop;
class TDialog;
class TMenuBar;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
 public:
  // The backend is not owned and must outlive the program.
  explicit TProgram(platform::Backend* backend);
  ~TProgram() override;

  // The one running program (nullptr when none exists).
  static TProgram* application;

  // Created by InitScreenViews through the Init* virtuals. That happens at the
  // first InsertWindow, ExecView, ExecuteDialog, GetEvent, Run, UpdateScreen or
  // RunOneEvent, or when a derived constructor calls InitScreenViews itself.
  TDesktop* deskTop = nullptr;
  TMenuBar* menuBar = nullptr;
  TStatusLine* statusLine = nullptr;
  void InitScreenViews();
  // At 80 x 25 the desktop holds rows 1..23 and the status line row 24.
  virtual TDesktop* InitDeskTop(const TRect& bounds);  // bounds: rows 1..height-2
  virtual TMenuBar* InitMenuBar(const TRect& bounds);  // bounds: row 0; nullptr for none
  virtual TStatusLine* InitStatusLine(
      const TRect& bounds);  // bounds: the last row; nullptr for none

  // Called whenever no event waits. The base refreshes the status line and
  // sends the command-set change notice; overrides should call it first.
  virtual void Idle();

  // Events. GetEvent returns queued events first, then input; when nothing
  // waits it calls Idle, updates the screen and blocks until input, a mouse
  // auto-repeat or another timer. It returns evNothing when a timer other than
  // the mouse auto-repeat was due (its action has run; Idle runs next).
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  void EventError(TEvent& event) override;

  // Runs the application's loop until cmQuit (or the end of input).
  virtual void Run();
  // Runs a view modally on the desktop; the loop still calls Idle and still
  // honours a termination request (which ends the view with cmCancel).
  uint16_t ExecView(TView* view) override;
  // Sets the dialog's data (when data is given), runs it, reads the data back
  // unless it ended with cmCancel, deletes the dialog and returns the command.
  uint16_t ExecuteDialog(TDialog* dialog, void* data);
  // Inserts a window into the desktop, selects it and updates the screen at once.
  TWindow* InsertWindow(TWindow* window);

  // Test stepping. RunOneEvent handles one waiting event and returns true, or,
  // when nothing waits, calls Idle, updates the screen and returns false;
  // it never blocks. RunUntilQueueEmpty repeats it until nothing waits.
  bool RunOneEvent();
  void RunUntilQueueEmpty();

  // The time on the loop's clock (the back end's, Backend::Time): what timers
  // and the mouse's double click and auto-repeat count in.
  platform::Clock::time_point Now() const { return backend_->Time().Now(); }

  // Named one-shot timers (framework/timer_set.h). The loop wakes when the
  // earliest is due (at once if it lies in the past), takes it out, runs its
  // action and then Idle. The owner re-arms it (in the action or in Idle) for
  // the next wake-up and cancels it when it is no longer wanted.
  void ArmTimer(TTimerId id, platform::Clock::time_point due, std::function<void()> action = {});
  void CancelTimer(TTimerId id) { timers_.Cancel(id); }
  bool TimerArmed(TTimerId id) const { return timers_.Armed(id); }

  // The loop wakes by this time (or at once if it lies in the past) and calls
  // Idle. It is forgotten once it has passed; Idle may set the next one. The
  // timer kTimerIdleDeadline without an action; nothing cancels it.
  void SetIdleDeadline(std::optional<platform::Clock::time_point> deadline);

  // Composes the screen when a redraw was asked for and presents it when the
  // image or the cursor changed (or after a resize).
  void UpdateScreen();
  // The whole screen, or an area of it (screen coordinates), is drawn again
  // at the next update; AskToPrepare lets the views prepare their pictures
  // and say themselves what changed (TView::PrepareDraw).
  void Invalidate() { compositor_.Invalidate(); }
  void Invalidate(const TRect& area) { compositor_.Invalidate(area); }
  void AskToPrepare() { compositor_.AskToPrepare(); }
  const platform::ScreenImage& Screen() const { return compositor_.Screen(); }
  const platform::CursorState& Cursor() const { return compositor_.Cursor(); }

  // Takes the back end's size (Backend::Size): the screen views follow their
  // grow modes, the desktop re-centres its dialogs, and everything is drawn
  // and presented anew. Called on every resize event and after a shell.
  void FollowScreenSize();

  // Leaves full-screen mode (for a shell) and comes back, redrawing everything.
  void Suspend();
  void Resume();

  platform::Backend* Backend() const { return backend_; }
  // The innermost modal view; TView::TopView asks here.
  TView* ModalTop() const;
  void PushModal(TView* view) { modal_stack_.push_back(view); }
  void PopModal() { modal_stack_.pop_back(); }
  // True while open modal views are being closed (termination, end of input);
  // menu and mouse-tracking loops stop when they see it.
  bool ClosingModals() const;

 private:
  bool TranslateInput(const platform::InputEvent& input, TEvent& event);
  void DeadlinePassed(TEvent& event);
  bool PollEvent(TEvent& event);
  void BeforeWaiting();
  void SendCommandSetNotice();
  void RouteToStatusLine(TEvent& event);

  platform::Backend* backend_;
  bool views_made_ = false;
  std::deque<TEvent> pending_;
  std::vector<TView*> modal_stack_;

  TScreenCompositor compositor_;

  TTimerSet timers_;
  uint8_t mouse_buttons_ = 0;
  TPoint mouse_where_;
  platform::Clock::time_point last_click_time_{};
  TPoint last_click_where_{-1, -1};

  bool terminate_pending_ = false;
  bool input_ended_ = false;
};

// TApplication adds nothing the program needs beyond TProgram; it is the class
// applications derive from.
class TApplication : public TProgram {
 public:
  explicit TApplication(platform::Backend* backend) : TProgram(backend) {}
};
