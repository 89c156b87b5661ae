// Composing the view tree into the screen image, the shadows, the cursor, and
// presenting only what changed.
#include "framework/screen_compositor.h"

#include <vector>

#include "framework/theme.h"

TScreenCompositor::TScreenCompositor() {
  screen_.fill(platform::ScreenCell{' ', 0x07});
}

void TScreenCompositor::Resize(platform::ScreenSize size) {
  if (size == screen_.Size()) return;
  screen_.Reset(size.width, size.height, platform::ScreenCell{' ', 0x07});
  presented_.Reset(size.width, size.height);
  ForcePresent();
}

void TScreenCompositor::Update(TGroup& root, TView* modal_top, platform::Backend& backend) {
  for (int pass = 0; pass < 3 && redraw_wanted_; ++pass) {
    redraw_wanted_ = false;
    Compose(root);
  }
  cursor_ = FindCursor(root, modal_top);
  if (present_forced_ || screen_ != presented_ || cursor_ != presented_cursor_) {
    backend.Present(screen_, cursor_);
    presented_ = screen_;
    presented_cursor_ = cursor_;
    present_forced_ = false;
  }
}

void TScreenCompositor::Compose(TGroup& root) {
  screen_.fill(platform::ScreenCell{' ', 0x07});
  TView::drawTarget = &screen_;
  ++TView::composePass;
  ComposeView(&root, root.GetExtent());
  TView::drawTarget = nullptr;
}

void TScreenCompositor::ComposeView(TView* view, const TRect& clip) {
  if (!(view->state & sfVisible)) return;
  const TPoint g = view->MakeGlobal({0, 0});
  TRect area(g, g + view->size);
  area.Intersect(clip);
  if (area.IsEmpty()) return;
  view->drawClip = area;
  view->Draw();
  view->drawnInPass = TView::composePass;
  auto* group = dynamic_cast<TGroup*>(view);
  if (group == nullptr) return;
  const std::vector<TView*> children = group->SubViews();
  for (TView* child : children) {
    if (child->owner != group) continue;
    ComposeView(child, area);
    if ((child->state & (sfShadow | sfVisible)) == (sfShadow | sfVisible)) DrawShadow(*child, area);
  }
}

// Two columns to the right (from one row down) and one row below (from two
// columns in), inside the owner's clip.
void TScreenCompositor::DrawShadow(const TView& view, const TRect& clip) {
  const TPoint c = view.MakeGlobal({0, 0});
  const TRect right(c.x + view.size.x, c.y + 1, c.x + view.size.x + 2, c.y + view.size.y + 1);
  const TRect below(c.x + 2, c.y + view.size.y, c.x + view.size.x, c.y + view.size.y + 1);
  for (TRect r : {right, below}) {
    r.Intersect(clip);
    for (int y = r.y1; y < r.y2; ++y) {
      for (int x = r.x1; x < r.x2; ++x) {
        screen_.At(x, y).attr = ThemeAttr(WindowPalette::Gray, ThemeColor::Shadow);
      }
    }
  }
}

platform::CursorState TScreenCompositor::FindCursor(const TGroup& root, TView* modal_top) {
  TView* v = modal_top;
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (g->current == nullptr) break;
    v = g->current;
  }
  platform::CursorState hidden;
  if (v == nullptr ||
      (v->state & (sfCursorVis | sfFocused | sfVisible)) != (sfCursorVis | sfFocused | sfVisible)) {
    return hidden;
  }
  if (!v->GetExtent().Contains(v->cursor)) return hidden;
  const TPoint p = v->MakeGlobal(v->cursor);
  for (TView* u = v; u->owner != nullptr; u = u->owner) {
    if (!(u->state & sfVisible) || !u->MouseInView(p)) return hidden;
    const auto& siblings = u->owner->SubViews();
    for (int i = u->owner->IndexOf(u) + 1; i < static_cast<int>(siblings.size()); ++i) {
      TView* above = siblings[static_cast<size_t>(i)];
      if ((above->state & sfVisible) && above->MouseInView(p)) return hidden;
    }
  }
  if (!root.GetExtent().Contains(p)) return hidden;
  return platform::CursorState{p.x, p.y, true};
}
