// Composing the view tree into the screen image, the shadows, the cursor, and
// presenting only what changed.
#include "framework/screen_compositor.h"

#include <algorithm>
#include <vector>

#include "framework/theme.h"

namespace {

// The smallest rectangle holding both; an empty one adds nothing.
TRect Joined(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  TRect r = a;
  return r.Union(b);
}

}  // namespace

TScreenCompositor::TScreenCompositor() {
  screen_.fill(platform::ScreenCell{' ', 0x07});
  Invalidate();
}

// The area is clipped to the current screen size because Compose uses these coordinates directly
// to address cells. An area wholly off the screen asks for nothing.
void TScreenCompositor::Invalidate(const TRect& area) {
  TRect r = area;
  r.Intersect(TRect(0, 0, screen_.Width(), screen_.Height()));
  if (r.IsEmpty()) return;
  // One bounding rectangle is kept, not a list: (0,0,10,1) joined with (70,24,80,25) gives
  // (0,0,80,25).
  dirty_ = Joined(dirty_, r);
  redraw_wanted_ = true;
}

void TScreenCompositor::Resize(platform::ScreenSize size) {
  if (size == screen_.Size()) return;
  // Both images must have the same size, since they are compared cell by cell at equal
  // coordinates. ForcePresent comes last because Invalidate takes the full area from screen_.
  screen_.Reset(size.width, size.height, platform::ScreenCell{' ', 0x07});
  presented_.Reset(size.width, size.height);
  ForcePresent();
}

void TScreenCompositor::Update(TGroup& root, TView* modal_top, platform::Backend& backend) {
  // Preparing comes before dirty_ is read, so what PrepareDraw asks for is composed in the same
  // pass. The limit of three keeps a view that asks for a redraw in every Draw from looping
  // forever.
  for (int pass = 0; pass < 3 && redraw_wanted_; ++pass) {
    PrepareViews(&root);
    // What the views ask for from here on needs another pass.
    redraw_wanted_ = false;
    const TRect area = dirty_;
    // Emptied before composing, so that areas asked for during drawing collect in a fresh
    // rectangle instead of being wiped afterwards.
    dirty_ = TRect();
    if (!area.IsEmpty()) Compose(root, area);
  }
  // Asked for while the last pass drew: kept for the next Update.
  if (!dirty_.IsEmpty()) redraw_wanted_ = true;
  // Looked up on every Update, even when no pass ran, so a cursor change alone is enough to
  // present.
  cursor_ = FindCursor(root, modal_top);
  if (present_forced_ || cursor_ != presented_cursor_ || ComposedDiffersFromPresented()) {
    backend.Present(screen_, cursor_);
    CopyComposedToPresented();
    presented_cursor_ = cursor_;
    present_forced_ = false;
  }
  composed_ = TRect();
}

void TScreenCompositor::PrepareViews(TView* view) {
  if (!(view->state & sfVisible)) return;
  view->PrepareDraw();
  auto* group = dynamic_cast<TGroup*>(view);
  if (group == nullptr) return;
  const std::vector<TView*> children = group->SubViews();
  // The loop runs over a copy, so a PrepareDraw that changes the group's list does not disturb it;
  // the owner test skips a child that has since left the group.
  for (TView* child : children) {
    if (child->owner == group) PrepareViews(child);
  }
}

bool TScreenCompositor::ComposedDiffersFromPresented() const {
  const int width = composed_.x2 - composed_.x1;
  for (int y = composed_.y1; y < composed_.y2; ++y) {
    const platform::ScreenCell* now = &screen_.At(composed_.x1, y);
    if (!std::equal(now, now + width, &presented_.At(composed_.x1, y))) return true;
  }
  return false;
}

void TScreenCompositor::CopyComposedToPresented() {
  const int width = composed_.x2 - composed_.x1;
  for (int y = composed_.y1; y < composed_.y2; ++y) {
    const platform::ScreenCell* now = &screen_.At(composed_.x1, y);
    std::copy(now, now + width, &presented_.At(composed_.x1, y));
  }
}

void TScreenCompositor::Compose(TGroup& root, const TRect& area) {
  for (int y = area.y1; y < area.y2; ++y) {
    platform::ScreenCell* row = &screen_.At(area.x1, y);
    std::fill(row, row + (area.x2 - area.x1), platform::ScreenCell{' ', 0x07});
  }
  composed_ = Joined(composed_, area);
  TView::drawTarget = &screen_;
  TView::drawArea = area;
  // Raised before any view draws, so that every view's drawnInPass differs until its own Draw is
  // done. DrawView relies on this.
  ++TView::composePass;
  ComposeView(&root, area);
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
  // Set after Draw, so a view calling DrawView on itself inside Draw still counts as not yet drawn
  // and asks for no extra pass.
  view->drawnInPass = TView::composePass;
  auto* group = dynamic_cast<TGroup*>(view);
  if (group == nullptr) return;
  const std::vector<TView*> children = group->SubViews();
  for (TView* child : children) {
    if (child->owner != group) continue;
    ComposeView(child, area);
    // Runs even when the child itself lies outside the area, because its shadow may still reach
    // in. Siblings later in the list are drawn afterwards and cover the shadow.
    if ((child->state & (sfShadow | sfVisible)) == (sfShadow | sfVisible)) DrawShadow(*child, area);
  }
}

// Two columns to the right (from one row down) and one row below (from two
// columns in), inside the owner's clip.
void TScreenCompositor::DrawShadow(const TView& view, const TRect& clip) {
  const TPoint c = view.MakeGlobal({0, 0});
  // A 20 x 6 view at (10,5) shades columns 30 to 31 of rows 6 to 11, and columns 12 to 29 of row
  // 11. The two parts meet without overlapping.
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
  // Follows the current views down to the innermost one; a group without a current view stands for
  // itself. A null modal_top skips the loop and gives a hidden cursor.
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
    // Siblings with a higher index are drawn later, so any visible one holding the point covers
    // the cursor. The check is repeated for each owner on the way up.
    for (int i = u->owner->IndexOf(u) + 1; i < static_cast<int>(siblings.size()); ++i) {
      TView* above = siblings[static_cast<size_t>(i)];
      if ((above->state & sfVisible) && above->MouseInView(p)) return hidden;
    }
  }
  if (!root.GetExtent().Contains(p)) return hidden;
  return platform::CursorState{p.x, p.y, true};
}
