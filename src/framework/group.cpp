// Subview bookkeeping, selection and the three-phase event routing of groups,
// and the modal loop (Execute / EndModal / ExecView).
#include "framework/group.h"

#include <algorithm>

#include "framework/program.h"

// Holds subviews in one vector and passes selection, state, events and data records on to them.
// Execute pulls events and feeds them to HandleEvent, which picks the receivers; DeliverTo then
// drops what a view's state, options or mask rule out. A handler ends the loop through EndModal,
// though Valid may send it round again. Handlers can insert or remove views meanwhile, so key,
// command and broadcast routing walks a copy of the list and skips views that have left.
TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // The list is emptied and each owner cleared before the delete, so a subview's destructor finds
  // no half-destroyed group to call back into.
  std::vector<TView*> views = std::move(subviews_);
  subviews_.clear();
  current = nullptr;
  for (TView* v : views) {
    v->owner = nullptr;
    delete v;
  }
}

void TGroup::Insert(TView* view) {
  InsertBefore(view, nullptr);
}

void TGroup::InsertBefore(TView* view, TView* next) {
  if (view == nullptr || view->owner != nullptr) return;
  if (view->options & ofCenterX) view->origin.x = (size.x - view->size.x) / 2;
  if (view->options & ofCenterY) view->origin.y = (size.y - view->size.y) / 2;
  // A null next, or one from another group, is not found, so the view goes at the end.
  auto at = std::find(subviews_.begin(), subviews_.end(), next);
  subviews_.insert(at, view);
  view->owner = this;
  if (state & sfActive) view->SetState(sfActive, true);
  if ((view->state & sfVisible) && (view->options & ofSelectable) && !(view->state & sfDisabled)) {
    SetCurrent(view, SelectMode::Normal);
  }
  DrawView();
}

void TGroup::Remove(TView* view) {
  auto at = std::find(subviews_.begin(), subviews_.end(), view);
  if (at == subviews_.end()) return;
  const bool was_current = current == view;
  if (was_current) {
    if (state & sfFocused) view->SetState(sfFocused, false);
    view->SetState(sfSelected, false);
    current = nullptr;
  }
  // The SetState calls above run view code that may change the list, so the position is looked up
  // afresh instead of reusing `at`.
  subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
  view->owner = nullptr;
  if (was_current) ResetCurrent();
  DrawView();
}

// Compares addresses without reading through the pointer, so routing can ask about a view that may
// be gone.
int TGroup::IndexOf(const TView* view) const {
  for (size_t i = 0; i < subviews_.size(); ++i) {
    if (subviews_[i] == view) return static_cast<int>(i);
  }
  return -1;
}

void TGroup::ForEach(const std::function<void(TView*)>& fn) {
  const std::vector<TView*> views = subviews_;
  for (TView* v : views) {
    if (IndexOf(v) >= 0) fn(v);
  }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& pred) {
  for (TView* v : subviews_) {
    if (pred(v)) return v;
  }
  return nullptr;
}

// Flags leave the old view, focus first, before the new one gets them, focus last. Enter keeps the
// old view marked selected; Leave does not mark the new one. Focus moves only when the group
// itself is focused.
void TGroup::SetCurrent(TView* view, SelectMode mode) {
  if (current == view) return;
  TView* old = current;
  if (old != nullptr && (state & sfFocused)) old->SetState(sfFocused, false);
  if (mode != SelectMode::Enter && old != nullptr) old->SetState(sfSelected, false);
  current = view;
  if (mode != SelectMode::Leave && view != nullptr) view->SetState(sfSelected, true);
  if (view != nullptr && (state & sfFocused)) view->SetState(sfFocused, true);
}

void TGroup::ResetCurrent() {
  if (current != nullptr && (current->state & sfVisible) && !(current->state & sfDisabled)) {
    return;
  }
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    TView* v = *it;
    if ((v->state & sfVisible) && (v->options & ofSelectable) && !(v->state & sfDisabled)) {
      SetCurrent(v, SelectMode::Normal);
      return;
    }
  }
  SetCurrent(nullptr, SelectMode::Normal);
}

void TGroup::BringToFront(TView* view) {
  auto at = std::find(subviews_.begin(), subviews_.end(), view);
  if (at == subviews_.end() || at + 1 == subviews_.end()) return;
  subviews_.erase(at);
  subviews_.push_back(view);
  DrawView();
}

TView* TGroup::FindNextSelectable(bool backwards) const {
  const int n = static_cast<int>(subviews_.size());
  if (n == 0) return nullptr;
  int start = IndexOf(current);
  // With no current view the search starts just outside the list, so step 1 gives index 0 forwards
  // or n - 1 backwards.
  if (start < 0) start = backwards ? n : -1;
  for (int step = 1; step <= n; ++step) {
    // Adding n repairs a negative remainder: with n = 3 and start 0, one step back gives -1, then
    // 2.
    const int i = ((backwards ? start - step : start + step) % n + n) % n;
    TView* v = subviews_[static_cast<size_t>(i)];
    if (v != current && (v->state & sfVisible) && (v->options & ofSelectable) &&
        !(v->state & sfDisabled)) {
      return v;
    }
  }
  return nullptr;
}

void TGroup::SelectNext(bool backwards) {
  if (TView* v = FindNextSelectable(backwards)) v->Select();
}

bool TGroup::FocusNext(bool backwards) {
  TView* v = FindNextSelectable(backwards);
  return v == nullptr || v->Focus();
}

void TGroup::Draw() {}

void TGroup::DeliverTo(TView* view, TEvent& event) {
  if (view == nullptr || event.what == evNothing) return;
  // A disabled view still receives broadcasts.
  if ((view->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
  if (phase == Phase::PreProcess && !(view->options & ofPreProcess)) return;
  if (phase == Phase::PostProcess && !(view->options & ofPostProcess)) return;
  if (event.what & view->eventMask) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & focusedEvents) {
    const std::vector<TView*> views = subviews_;
    for (TView* v : views) {
      if (event.what == evNothing) return;
      // Set anew on each pass, because a handler that routes another event through this group
      // leaves phase at Focused.
      phase = Phase::PreProcess;
      if (IndexOf(v) >= 0) DeliverTo(v, event);
    }
    phase = Phase::Focused;
    DeliverTo(current, event);
    for (TView* v : views) {
      if (event.what == evNothing) break;
      phase = Phase::PostProcess;
      if (IndexOf(v) >= 0) DeliverTo(v, event);
    }
    phase = Phase::Focused;
  } else if (event.what & positionalEvents) {
    phase = Phase::Focused;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
      if ((*it)->ContainsMouse(event)) {
        DeliverTo(*it, event);
        // The first view hit ends the search, even a disabled one, so nothing beneath it gets the
        // click. Going on could also use an iterator that the handler's changes to the list made
        // invalid.
        break;
      }
    }
  } else {
    const std::vector<TView*> views = subviews_;
    for (TView* v : views) {
      if (event.what == evNothing) break;
      phase = Phase::Focused;
      if (IndexOf(v) >= 0) DeliverTo(v, event);
    }
  }
}

// Releasing the focus concerns the current view alone. Other commands ask the subviews in order
// and stop at the first refusal.
bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    if (current != nullptr && (current->options & ofValidate)) return current->Valid(command);
    return true;
  }
  for (TView* v : subviews_) {
    if (!v->Valid(command)) return false;
  }
  return true;
}

size_t TGroup::DataSize() {
  size_t total = 0;
  for (TView* v : subviews_) total += v->DataSize();
  return total;
}

// Records lie back to back in list order, so reordering subviews changes the layout. Input lines
// with MaxLen 10 and 300 take 11 and 302 bytes, which puts the second at offset 11.
void TGroup::GetData(void* record) {
  auto* bytes = static_cast<uint8_t*>(record);
  for (TView* v : subviews_) {
    v->GetData(bytes);
    bytes += v->DataSize();
  }
}

void TGroup::SetData(const void* record) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  for (TView* v : subviews_) {
    v->SetData(bytes);
    bytes += v->DataSize();
  }
}

void TGroup::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // Active and dragging reach every subview, while focus goes down to the current one alone.
  const uint16_t shared = flags & (sfActive | sfDragging);
  if (shared != 0) {
    ForEach([&](TView* v) { v->SetState(shared, enable); });
  }
  if ((flags & sfFocused) && current != nullptr) current->SetState(sfFocused, enable);
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = current != nullptr ? current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  const TPoint delta = bounds.Size() - size;
  DrawView();  // where the group was
  origin = bounds.TopLeft();
  size = bounds.Size();
  if (delta.x != 0 || delta.y != 0) {
    ForEach([&](TView* v) { v->ChangeBounds(v->CalcBounds(delta)); });
  }
  DrawView();
}

uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  TGroup* saved_owner = view->owner;
  TView* saved_current = current;
  // EndModal stores the command in a group only while sfModal is set, so the flag must precede
  // Execute.
  view->SetState(sfModal, true);
  if (saved_owner == nullptr) Insert(view);
  SetCurrent(view, SelectMode::Normal);
  TProgram* app = TProgram::application;
  if (app != nullptr) app->PushModal(view);
  const uint16_t result = view->Execute();
  if (app != nullptr) app->PopModal();
  view->SetState(sfModal, false);
  if (saved_owner == nullptr) Remove(view);
  if (saved_current != nullptr && saved_current->owner == this) {
    SetCurrent(saved_current, SelectMode::Normal);
  }
  return result;
}

uint16_t TGroup::Execute() {
  do {
    // Cleared on each round, so that after Valid refuses, the loop runs until a new EndModal. A
    // command of 0 cannot end it.
    endState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if (state & sfModal) {
    endState = command;
  } else {
    TView::EndModal(command);
  }
}

void TGroup::EventError(TEvent& event) {
  if (owner != nullptr) owner->EventError(event);
}
