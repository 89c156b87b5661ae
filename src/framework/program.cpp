// The application root: creating the screen's three views, the event loop
// (queued events, backend input, Idle, deadlines, mouse auto-repeat,
// termination) and the modal stack. The screen image is composed by
// TScreenCompositor (screen_compositor.cpp).
#include "framework/program.h"

#include <algorithm>
#include <utility>

#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"
#include "framework/window.h"
#include "screen/key_codes.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kAutoFirstDelay{400};
constexpr milliseconds kAutoRepeatDelay{100};
constexpr milliseconds kDoubleClickDelay{300};

}  // namespace

TProgram* TProgram::application = nullptr;

TProgram::TProgram(platform::Backend* backend)
    : TGroup(TRect(0, 0, backend->Size().width, backend->Size().height)), backend_(backend) {
  compositor_.Resize(backend->Size());
  application = this;
  state = sfVisible | sfSelected | sfFocused | sfModal;
  options = 0;
  TView::SetCommands(TCommandSet());
  // Cleared after SetCommands, so that setting up the command set does not itself lead to a change
  // notice.
  commandSetChanged = false;
}

TProgram::~TProgram() {
  // Emptied before the views are destroyed, so ModalTop cannot hand out a view that is already
  // gone.
  modal_stack_.clear();
  while (!SubViews().empty()) Destroy(SubViews().back());
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  // A program constructed later has put itself here, and its pointer must survive this one's end.
  if (application == this) application = nullptr;
}

void TProgram::InitScreenViews() {
  if (views_made_) return;
  // Set before the Init virtuals run, so that a call from one of them that leads back here returns
  // at once instead of making the views twice.
  views_made_ = true;
  const int w = size.x;
  const int h = size.y;
  deskTop = InitDeskTop(TRect(0, 1, w, h - 1));
  if (deskTop != nullptr) Insert(deskTop);
  statusLine = InitStatusLine(TRect(0, h - 1, w, h));
  if (statusLine != nullptr) Insert(statusLine);
  menuBar = InitMenuBar(TRect(0, 0, w, 1));
  if (menuBar != nullptr) Insert(menuBar);
}

TDesktop* TProgram::InitDeskTop(const TRect& bounds) {
  return new TDesktop(bounds);
}

TMenuBar* TProgram::InitMenuBar(const TRect& bounds) {
  return new TMenuBar(bounds, TMenuBuilder().Build());
}

TStatusLine* TProgram::InitStatusLine(const TRect& bounds) {
  return new TStatusLine(bounds, {TStatusDef{0, 0xFFFF, {{"~Alt+X~ Exit", kb::AltX, cmQuit}}}});
}

void TProgram::Idle() {
  if (statusLine != nullptr) statusLine->Update();
  SendCommandSetNotice();
}

void TProgram::SendCommandSetNotice() {
  if (!commandSetChanged) return;
  // Cleared before the broadcast, so a command change made by a receiver raises the flag again and
  // is announced next time.
  commandSetChanged = false;
  Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

TView* TProgram::ModalTop() const {
  return modal_stack_.empty() ? const_cast<TProgram*>(this) : modal_stack_.back();
}

bool TProgram::ClosingModals() const {
  return terminate_pending_ || input_ended_;
}

void TProgram::PutEvent(const TEvent& event) {
  pending_.push_back(event);
}

bool TProgram::TranslateInput(const platform::InputEvent& input, TEvent& event) {
  event = TEvent{};
  // Any input other than termination shows that the source is still alive, which takes back an
  // earlier end of input.
  if (input.kind != platform::InputKind::kTerminate) input_ended_ = false;
  const TPoint where{input.x, input.y};
  switch (input.kind) {
    case platform::InputKind::kKey:
      event.what = evKeyDown;
      event.keyDown.keyCode = input.key_code;
      return true;
    case platform::InputKind::kPaste:
      event.what = evPaste;
      event.paste.text = input.text;
      return true;
    case platform::InputKind::kMouseDown: {
      // The back end's own time stamp is preferred, so a press that waited before being read is
      // still timed correctly; a default time point means it gave none.
      const auto now = input.time != platform::Clock::time_point{} ? input.time : Now();
      event.what = evMouseDown;
      event.mouse.where = where;
      event.mouse.buttons = input.buttons != 0 ? input.buttons : mbLeftButton;
      event.mouse.doubleClick =
          where == last_click_where_ && now - last_click_time_ <= kDoubleClickDelay;
      // Forgetting the place after a double click makes a third press start afresh: presses on one
      // cell at 0, 200 and 350 ms count as single, double, single.
      last_click_where_ = event.mouse.doubleClick ? TPoint{-1, -1} : where;
      last_click_time_ = now;
      mouse_buttons_ = event.mouse.buttons;
      mouse_where_ = where;
      timers_.Arm(kTimerMouseAuto, now + kAutoFirstDelay);
      return true;
    }
    case platform::InputKind::kMouseUp:
      event.what = evMouseUp;
      event.mouse.where = where;
      event.mouse.buttons = 0;
      mouse_buttons_ = 0;
      mouse_where_ = where;
      timers_.Cancel(kTimerMouseAuto);
      return true;
    case platform::InputKind::kMouseMove:
      event.what = evMouseMove;
      event.mouse.where = where;
      // A move carries the buttons remembered from the last press, so a drag can be told from a
      // plain move.
      event.mouse.buttons = mouse_buttons_;
      mouse_where_ = where;
      return true;
    case platform::InputKind::kResize:
      FollowScreenSize();
      return false;
    case platform::InputKind::kTerminate:
      // Only noted here; GetEvent or RunOneEvent turns it into cmTerminateRequest.
      terminate_pending_ = true;
      return false;
  }
  return false;
}

// A back end returns no event with a deadline only when the deadline passed,
// so the earliest timer counts as due even if the clock lags behind it.
void TProgram::DeadlinePassed(TEvent& event) {
  event = TEvent{};
  const platform::Clock::time_point now = Now();
  std::optional<TTimerSet::Fired> fired = timers_.TakeDue(now);
  if (!fired) fired = timers_.TakeEarliest();
  if (!fired) return;
  if (fired->id == kTimerMouseAuto) {
    event.what = evMouseAuto;
    event.mouse.where = mouse_where_;
    event.mouse.buttons = mouse_buttons_;
    // Counting from the due time keeps the repeat rate steady. Due at 1000 and handled at 1050,
    // the next is 1100; handled at 1250, 1100 is already past, so it becomes 1350 and missed
    // repeats do not pile up.
    auto next = fired->due + kAutoRepeatDelay;
    if (next < now) next = now + kAutoRepeatDelay;
    timers_.Arm(kTimerMouseAuto, next);
    return;
  }
  if (fired->action) fired->action();
}

void TProgram::ArmTimer(TTimerId id, platform::Clock::time_point due,
                        std::function<void()> action) {
  timers_.Arm(id, due, std::move(action));
}

void TProgram::SetIdleDeadline(std::optional<platform::Clock::time_point> deadline) {
  if (deadline) {
    timers_.Arm(kTimerIdleDeadline, *deadline);
  } else {
    timers_.Cancel(kTimerIdleDeadline);
  }
}

// Runs while an event is being fetched, so the status line sees a key before the view whose loop
// asked for it. A mouse press goes there only when it lies on the line.
void TProgram::RouteToStatusLine(TEvent& event) {
  if (statusLine == nullptr) return;
  if (event.what == evKeyDown || (event.what == evMouseDown && statusLine->ContainsMouse(event))) {
    statusLine->HandleEvent(event);
  }
}

bool TProgram::PollEvent(TEvent& event) {
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    RouteToStatusLine(event);
    return true;
  }
  while (true) {
    // A deadline of now makes this a poll: it takes input that is ready and does not block.
    const std::optional<platform::InputEvent> input = backend_->WaitEvent(Now());
    if (!input) return false;
    if (TranslateInput(*input, event)) {
      RouteToStatusLine(event);
      return true;
    }
    // Reports true with an evNothing event, so callers must look at terminate_pending_ as well.
    // After a resize the loop simply polls again.
    if (terminate_pending_) {
      event = TEvent{};
      return true;
    }
  }
}

// Idle is virtual, so the notice and the status line are handled again for overrides that skip the
// base or change commands after calling it. A notice already sent is not repeated.
void TProgram::BeforeWaiting() {
  Idle();
  SendCommandSetNotice();
  if (statusLine != nullptr) statusLine->Update();
  UpdateScreen();
}

void TProgram::GetEvent(TEvent& event) {
  InitScreenViews();
  event = TEvent{};
  if (terminate_pending_) {
    TView* top = ModalTop();
    if (top != this) {
      // The flag stays set, so each call cancels one modal level. With two nested dialogs, two
      // calls close them and a third delivers cmTerminateRequest to the program.
      top->EndModal(cmCancel);
      return;
    }
    terminate_pending_ = false;
    event = CommandEvent(cmTerminateRequest);
    return;
  }
  if (input_ended_) {
    input_ended_ = false;
    TView* top = ModalTop();
    // One level is closed for each end of input: a modal view is cancelled, while the program
    // itself quits.
    top->EndModal(top == this ? cmQuit : cmCancel);
    return;
  }
  if (PollEvent(event)) return;
  BeforeWaiting();
  // Idle may have queued events; blocking now would leave them waiting for unrelated input.
  if (!pending_.empty()) {
    PollEvent(event);
    return;
  }
  // Read only after BeforeWaiting, because Idle may arm or cancel timers.
  const std::optional<platform::Clock::time_point> deadline = timers_.Earliest();
  const std::optional<platform::InputEvent> input = backend_->WaitEvent(deadline);
  if (input) {
    if (TranslateInput(*input, event)) RouteToStatusLine(event);
    return;
  }
  // With no deadline to pass, an empty result can only mean that input has ended. The next call
  // acts on it.
  if (!deadline) {
    input_ended_ = true;
    return;
  }
  DeadlinePassed(event);
}

void TProgram::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  // Checked after the group has dispatched the event, so a view that clears cmQuit prevents the
  // exit.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::EventError(TEvent& event) {
  // Reached when nothing handled the termination request; a view that clears the event keeps the
  // program running.
  if (event.what == evCommand && event.message.command == cmTerminateRequest) EndModal(cmQuit);
}

void TProgram::Run() {
  InitScreenViews();
  Execute();
}

uint16_t TProgram::ExecView(TView* view) {
  InitScreenViews();
  TGroup* target = deskTop != nullptr ? static_cast<TGroup*>(deskTop) : this;
  // Without a desktop the base version must be named explicitly, since the virtual call below
  // would come back here endlessly.
  if (target == this) return TGroup::ExecView(view);
  return target->ExecView(view);
}

// Takes ownership: the dialog is destroyed on return, so results have to travel through data,
// which must match the dialog's record layout.
uint16_t TProgram::ExecuteDialog(TDialog* dialog, void* data) {
  InitScreenViews();
  if (dialog == nullptr) return cmCancel;
  if (data != nullptr) dialog->SetData(data);
  const uint16_t result = ExecView(dialog);
  if (result != cmCancel && data != nullptr) dialog->GetData(data);
  Destroy(dialog);
  return result;
}

TWindow* TProgram::InsertWindow(TWindow* window) {
  InitScreenViews();
  if (window == nullptr) return nullptr;
  // A refused window is deleted here, so callers must go on with the returned pointer, not the one
  // they passed.
  if (!window->Valid(cmValid)) {
    delete window;
    return nullptr;
  }
  TGroup* target = deskTop != nullptr ? static_cast<TGroup*>(deskTop) : this;
  target->Insert(window);
  UpdateScreen();
  return window;
}

bool TProgram::RunOneEvent() {
  InitScreenViews();
  TEvent event;
  if (terminate_pending_) {
    terminate_pending_ = false;
    event = CommandEvent(cmTerminateRequest);
  } else if (!PollEvent(event)) {
    // An empty queue is normal when stepping and must not count as the end of input.
    input_ended_ = false;
    BeforeWaiting();
    return false;
  }
  // PollEvent may just have met a termination; it becomes a command within the same step, without
  // closing modal views first as GetEvent does.
  if (terminate_pending_ && event.what == evNothing) {
    terminate_pending_ = false;
    event = CommandEvent(cmTerminateRequest);
  }
  HandleEvent(event);
  if (event.what != evNothing) EventError(event);
  return true;
}

void TProgram::RunUntilQueueEmpty() {
  // Idle can queue events during a step that returned false, hence the second test.
  while (RunOneEvent() || !pending_.empty()) {
  }
}

void TProgram::UpdateScreen() {
  InitScreenViews();
  if (statusLine != nullptr) statusLine->Update();
  compositor_.Update(*this, ModalTop(), *backend_);
}

void TProgram::FollowScreenSize() {
  const platform::ScreenSize screen = backend_->Size();
  compositor_.Resize(screen);
  // Needed even at an unchanged size: after a shell the terminal no longer shows the image last
  // presented.
  compositor_.ForcePresent();
  if (size.x != screen.width || size.y != screen.height) {
    ChangeBounds(TRect(0, 0, screen.width, screen.height));
  }
}

void TProgram::Suspend() {
  backend_->Suspend();
}

void TProgram::Resume() {
  // The back end comes back first, because the size is then asked from it and may have changed
  // meanwhile.
  backend_->Resume();
  FollowScreenSize();
  UpdateScreen();
}
