// TGroup: a view made of views. It owns its subviews, keeps them in insertion
// order (which is both the Tab order and the drawing order, later ones on top),
// tracks the current (selected) one and routes events: keys and commands in
// three phases (pre-process views, the focused view, post-process views),
// mouse events to the topmost view under the mouse, broadcasts to all.
#pragma once

#include <functional>
#include <vector>

#include "framework/view.h"

class TGroup : public TView {
 public:
  enum class Phase : uint8_t { Focused, PreProcess, PostProcess };
  enum class SelectMode : uint8_t { Normal, Enter, Leave };

  explicit TGroup(const TRect& bounds);
  ~TGroup() override;  // deletes the subviews

  TView* current = nullptr;      // the selected subview
  Phase phase = Phase::Focused;  // the routing phase of the event being handled
  uint16_t endState = 0;         // the command that ends Execute

  // Inserts at the end of the tab order (the front). A visible selectable view
  // becomes the current one. Centring options are applied here.
  void Insert(TView* view);
  void InsertBefore(TView* view, TView* next);
  // Takes a view out without deleting it.
  void Remove(TView* view);
  const std::vector<TView*>& SubViews() const { return subviews_; }
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.front(); }
  int IndexOf(const TView* view) const;

  // Calls fn for each subview in insertion order (safe against removal by fn).
  void ForEach(const std::function<void(TView*)>& fn);
  // The first subview in insertion order for which pred holds.
  TView* FirstThat(const std::function<bool(TView*)>& pred);

  void SetCurrent(TView* view, SelectMode mode);
  // Selects the next (or previous) visible, selectable, enabled subview in tab
  // order, wrapping around. SelectNext(false) right after the inserts picks the first.
  void SelectNext(bool backwards);
  // As SelectNext, but only when the current view lets the focus go (ofValidate).
  bool FocusNext(bool backwards);
  // Picks a new current view when the current one can no longer be selected.
  void ResetCurrent();
  // Moves a subview to the front (the end of the order).
  void BringToFront(TView* view);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  void SetState(uint16_t flags, bool enable) override;
  uint16_t GetHelpCtx() override;
  void ChangeBounds(const TRect& bounds) override;

  // Runs `view` modally inside this group (inserting it when it has no owner)
  // and returns the command that ended it.
  virtual uint16_t ExecView(TView* view);
  // The modal loop: reads and handles events until EndModal, then asks Valid.
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  // Called with an event nobody handled.
  virtual void EventError(TEvent& event);

 private:
  void DeliverTo(TView* view, TEvent& event);
  TView* FindNextSelectable(bool backwards) const;

  std::vector<TView*> subviews_;
};
