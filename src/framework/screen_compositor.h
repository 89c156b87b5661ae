// TScreenCompositor: the screen image made from the view tree. Views ask for
// the parts of the screen they cover to be drawn again; each composition
// clears that area and has every visible view meeting it draw into its clip
// there, owners before the views they hold, a view with a shadow darkening
// the cells right of it and below it. Before composing, every view may
// prepare its picture (TView::PrepareDraw) and ask for just the part that
// changed. The cursor is that of the focused view, shown only where no other
// view covers it; and the image goes to the back end only when it or the
// cursor changed.
#pragma once

#include "framework/group.h"
#include "screen/backend.h"

class TScreenCompositor {
 public:
  TScreenCompositor();

  // The whole screen is to be drawn again at the next Update.
  void Invalidate() { Invalidate(TRect(0, 0, screen_.Width(), screen_.Height())); }
  // The area (screen coordinates) is to be drawn again at the next Update.
  void Invalidate(const TRect& area);
  // The next Update lets the views prepare their pictures and composes what
  // they then ask for, if anything.
  void AskToPrepare() { redraw_wanted_ = true; }
  // The back end lost its picture (a resize, a shell): compose and present
  // at the next Update whatever changed.
  void ForcePresent() {
    present_forced_ = true;
    Invalidate();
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
  void Compose(TGroup& root, const TRect& area);
  void ComposeView(TView* view, const TRect& clip);
  static void PrepareViews(TView* view);
  bool ComposedDiffersFromPresented() const;
  void CopyComposedToPresented();
  void DrawShadow(const TView& view, const TRect& clip);
  static platform::CursorState FindCursor(const TGroup& root, TView* modal_top);

  platform::ScreenImage screen_{};
  platform::ScreenImage presented_{};
  platform::CursorState cursor_;
  platform::CursorState presented_cursor_;
  // What is still to be drawn, and what the compositions since the last
  // present drew (the only part where screen_ can differ from presented_).
  TRect dirty_;
  TRect composed_;
  bool redraw_wanted_ = true;
  bool present_forced_ = true;
};
