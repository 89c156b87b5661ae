// TScreenCompositor: the screen image made from the view tree. Every visible
// view draws into its clip, owners before the views they hold, and a view
// with a shadow darkens the cells right of it and below it; the cursor is
// that of the focused view, shown only where no other view covers it; and the
// image goes to the back end only when it or the cursor changed.
#pragma once

#include "framework/group.h"
#include "screen/backend.h"

class TScreenCompositor {
 public:
  TScreenCompositor();

  // A view asked to be drawn again: the next Update composes.
  void Invalidate() { redraw_wanted_ = true; }
  // The back end lost its picture (a resize, a shell): compose and present
  // at the next Update whatever changed.
  void ForcePresent() {
    present_forced_ = true;
    redraw_wanted_ = true;
  }

  // Composes root when a redraw was asked for (again, up to three passes,
  // while drawing asks for more), finds the cursor of the view focused under
  // modal_top and presents the result when it differs from what is shown.
  void Update(TGroup& root, TView* modal_top, platform::Backend& backend);

  // The screen took a new size: the images follow it and the next Update
  // composes and presents in full.
  void Resize(platform::ScreenSize size);

  const platform::ScreenImage& Screen() const { return screen_; }
  const platform::CursorState& Cursor() const { return cursor_; }

 private:
  void Compose(TGroup& root);
  void ComposeView(TView* view, const TRect& clip);
  void DrawShadow(const TView& view, const TRect& clip);
  static platform::CursorState FindCursor(const TGroup& root, TView* modal_top);

  platform::ScreenImage screen_{};
  platform::ScreenImage presented_{};
  platform::CursorState cursor_;
  platform::CursorState presented_cursor_;
  bool redraw_wanted_ = true;
  bool present_forced_ = true;
};
