// Cluster layout (items fill columns top to bottom), drawing, the data word,
// and keyboard and mouse handling shared by check boxes and radio buttons.
#include "framework/cluster.h"

#include <cstring>

#include "framework/group.h"
#include "framework/hot_key.h"
#include "screen/key_codes.h"

// Shows a list of labelled items in columns and turns mouse and keys into changes of sel, the
// current item, and of value. Row and Column alone define the layout; drawing, the cursor and
// FindSel's hit test all go through them, so they stay in step. HandleEvent picks the item, while
// Mark and Press decide what an item means for value.
TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), strings(std::move(items)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  SetCursor(2, 0);
  ShowCursor();
}

// Called after an arrow key or hot letter has changed sel; a mouse click goes to Press alone.
void TCluster::MovedTo(int) {}

size_t TCluster::DataSize() {
  return sizeof(uint16_t);
}

void TCluster::GetData(void* record) {
  std::memcpy(record, &value, sizeof value);
}

void TCluster::SetData(const void* record) {
  std::memcpy(&value, record, sizeof value);
  DrawView();
}

int TCluster::Row(int item) const {
  return size.y > 0 ? item % size.y : 0;
}

// Adds up the widest text of each column to the left, plus 6 for the icon and gap. With two rows
// and text widths 3, 5 and 4, item 2 starts at 5 + 6 = 11.
int TCluster::Column(int item) const {
  if (size.y <= 0 || item < size.y) return 0;
  int x = 0;
  int width = 0;
  for (int i = 0; i <= item && i < ItemCount(); ++i) {
    if (i % size.y == 0 && i > 0) {
      x += width + 6;
      width = 0;
    }
    width = std::max(width, CStrLen(strings[static_cast<size_t>(i)]));
  }
  return x;
}

// Columns grow with the index, so the last match in the row is the nearest item starting at or
// left of the point. Space after a text counts as that item; -1 means none.
int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int best = -1;
  for (int i = 0; i < ItemCount(); ++i) {
    if (Row(i) == local.y && Column(i) <= local.x) best = i;
  }
  return best;
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
  const bool disabled = state & sfDisabled;
  const uint8_t normal =
      GetColor(disabled ? ThemeColor::ClusterDisabled : ThemeColor::ClusterNormal);
  const uint8_t selected = GetColor(ThemeColor::ClusterSelected);
  const uint8_t hot = GetColor(ThemeColor::ClusterShortcut);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.MoveChar(0, ' ', normal, size.x);
    for (int i = y; i < ItemCount(); i += size.y) {
      const int x = Column(i);
      if (x >= size.x) break;
      const bool lit = i == sel && (state & sfFocused) && !disabled;
      const uint8_t a = lit ? selected : normal;
      const std::string& text = strings[static_cast<size_t>(i)];
      b.MoveStr(x, icon, a);
      // Replaces the icon's third character, the blank between its brackets.
      if (Mark(i)) b.PutChar(x + 2, marker);
      b.MoveCStr(x + static_cast<int>(icon.size()), text, a, disabled ? a : hot);
    }
    WriteBuf(0, y, size.x, 1, b);
  }
  SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (state & sfDisabled) return;
  if (event.what == evMouseDown) {
    const int i = FindSel(MakeLocal(event.mouse.where));
    while (MouseEvent(event, evMouseMove)) {
    }
    // The position is looked up again after the loop, so dragging off the item before letting go
    // cancels the press.
    if (i >= 0 && FindSel(MakeLocal(event.mouse.where)) == i) {
      sel = i;
      Press(i);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const int n = ItemCount();
  // The wrap-around below divides by n.
  if (n == 0) return;
  const uint16_t key = event.keyDown.keyCode;
  const bool focused = state & sfFocused;
  int moved = -1;
  if (focused && key == kb::Up) {
    moved = (sel - 1 + n) % n;
  } else if (focused && key == kb::Down) {
    moved = (sel + 1) % n;
  } else if (focused && key == kb::Right) {
    // Past the last column it steps to the next item instead: with 5 items in 2 rows, 3 goes to 4
    // and 4 wraps to 0.
    moved = sel + size.y < n ? sel + size.y : (sel + 1) % n;
  } else if (focused && key == kb::Left) {
    moved = sel - size.y >= 0 ? sel - size.y : (sel - 1 + n) % n;
  }
  if (moved >= 0) {
    sel = moved;
    MovedTo(sel);
    DrawView();
    ClearEvent(event);
    return;
  }
  if (focused && event.keyDown.charCode == ' ') {
    Press(sel);
    DrawView();
    ClearEvent(event);
    return;
  }
  const bool plain_ok = focused || (owner != nullptr && owner->phase == TGroup::Phase::PostProcess);
  for (int i = 0; i < n; ++i) {
    if (IsHotKey(strings[static_cast<size_t>(i)], key, plain_ok)) {
      // If the focus can't be had, sel and value stay as they are, yet the key is still used up.
      if (Focus()) {
        sel = i;
        MovedTo(sel);
        Press(sel);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  }
}

void TCluster::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfFocused)) DrawView();
}
