// List drawing (columns filled top to bottom, a divider between them), the
// focused item kept in view and mirrored by the scroll bars, and keyboard and
// mouse navigation.
#include "framework/list_viewer.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/scroll_bar.h"
#include "screen/key_codes.h"

namespace {

// Lays out the items numbered 0 to range - 1 in columns, starting at topItem, with texts from
// GetText. Keys, mouse tracking and scroll bar changes go through FocusItemNum, which clamps the
// number and calls FocusItem to scroll, update the bars and redraw. Space or a double click leads
// to SelectItem, which only tells the owner by broadcast.
constexpr uint8_t kDivider = 0xB3;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int num_cols, TScrollBar* h_scroll_bar,
                         TScrollBar* v_scroll_bar)
    : TView(bounds),
      hScrollBar(h_scroll_bar),
      vScrollBar(v_scroll_bar),
      numCols(std::max(1, num_cols)) {
  options |= ofSelectable | ofFirstClick;
  // The scroll bars report by broadcast, so the list follows them only with this bit set.
  eventMask |= evBroadcast;
  UpdateScrollBars();
}

int TListViewer::PageSize() const {
  // Three columns of 10 rows make a page of 30. The minimum of 1 keeps page steps moving in a view
  // with no rows.
  return std::max(1, size.y * numCols);
}

int TListViewer::ColumnWidth() const {
  return std::max(1, size.x / numCols);
}

int TListViewer::ItemAt(TPoint local) const {
  // Cells left over by the division count as the last column. With 80 cells and 3 columns of 26, x
  // = 79 gives 3, cut to 2.
  const int column = std::min(local.x / ColumnWidth(), numCols - 1);
  return topItem + column * size.y + local.y;
}

void TListViewer::UpdateScrollBars() {
  const int last = std::max(0, range - 1);
  if (vScrollBar != nullptr) vScrollBar->SetParams(focused, 0, last, PageSize(), 1);
  // The arrow step here is size.y, one whole column, against one item on the vertical bar.
  if (hScrollBar != nullptr) hScrollBar->SetParams(focused, 0, last, PageSize(), size.y);
}

void TListViewer::SetRange(int count) {
  range = std::max(0, count);
  // Pulls the top back when the list shrinks. With a page of 10, topItem 40 and a new range of 45
  // it becomes 35.
  topItem = std::min(topItem, std::max(0, range - PageSize()));
  // With several columns topItem must be the start of a column, so 35 with 10 rows becomes 30.
  if (numCols > 1 && size.y > 0) topItem -= topItem % size.y;
  // An empty list also ends up with focused 0, so code that uses the focused item must check range
  // first.
  const int item = std::clamp(focused, 0, std::max(0, range - 1));
  focused = -1;  // so that FocusItem does its full work for the same item
  FocusItem(item);
}

void TListViewer::FocusItem(int item) {
  // Not clamped here; FocusItemNum does that. Set before the bars are updated, so a change they
  // broadcast finds bar->value equal to focused and goes no further.
  focused = item;
  const int rows = std::max(1, size.y);
  if (item < topItem) {
    // Scrolling up puts the item in the top row, or its column first when there are several.
    topItem = numCols == 1 ? item : item - item % rows;
  } else if (item >= topItem + PageSize()) {
    // Scrolling down puts the item in the bottom row, or its column last. With 3 columns of 10
    // rows item 34 gives 34 - 4 - 20 = 10, so items 10 to 39 are shown.
    topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
  }
  topItem = std::max(0, topItem);
  UpdateScrollBars();
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  // std::clamp needs an upper bound not below the lower one, which an empty list would break.
  if (range <= 0) return;
  FocusItem(std::clamp(item, 0, range - 1));
}

std::string TListViewer::GetText(int, int) {
  return {};
}

bool TListViewer::IsSelected(int item) {
  return item == focused;
}

void TListViewer::SelectItem(int) {
  Message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
  const uint8_t normal = GetColor(ThemeColor::ListNormal);
  const uint8_t lit =
      GetColor((state & sfFocused) ? ThemeColor::ListFocused : ThemeColor::ListSelected);
  const uint8_t divider = GetColor(ThemeColor::ListDivider);
  const int col_width = ColumnWidth();
  TDrawBuffer b;
  for (int row = 0; row < size.y; ++row) {
    b.MoveChar(0, ' ', normal, size.x);
    for (int col = 0; col < numCols; ++col) {
      const int x = col * col_width;
      const bool has_divider = col < numCols - 1;
      const int cell_width = col_width - (has_divider ? 1 : 0);
      // Must agree with ItemAt, or a click would focus another item than the one drawn there.
      const int item = topItem + col * size.y + row;
      if (item < range) {
        const bool selected = IsSelected(item);
        const uint8_t attr = selected ? lit : normal;
        if (selected) b.MoveChar(x, ' ', attr, cell_width);
        // One cell stays blank before the text.
        const int text_width = std::max(0, cell_width - 1);
        const std::string text = GetText(item, text_width);
        // Cut again because an override of GetText may return more than it was asked for.
        b.MoveStr(x + 1, std::string_view(text).substr(0, static_cast<size_t>(text_width)), attr);
        if (item == focused) SetCursor(x + 1, row);
      }
      if (has_divider) b.MoveChar(x + col_width - 1, kDivider, divider, 1);
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

bool TListViewer::HandleKey(uint16_t key_code) {
  const int rows = std::max(1, size.y);
  int target = focused;
  switch (key_code) {
    case kb::Up:
      target = focused - 1;
      break;
    case kb::Down:
      target = focused + 1;
      break;
    case kb::Left:
      // False leaves the event uncleared, so Left and Right in a single column remain for other
      // views.
      if (numCols == 1) return false;
      target = focused - rows;
      break;
    case kb::Right:
      if (numCols == 1) return false;
      target = focused + rows;
      break;
    case kb::PgUp:
      target = focused - PageSize();
      break;
    case kb::PgDn:
      target = focused + PageSize();
      break;
    case kb::Home:
    case kb::CtrlPgUp:
      target = 0;
      break;
    case kb::End:
    case kb::CtrlPgDn:
      target = range - 1;
      break;
    default:
      return false;
  }
  // The target may lie outside the list: Up on item 0 asks for -1 and stays at 0. The key counts
  // as handled even when nothing moves.
  FocusItemNum(target);
  return true;
}

void TListViewer::TrackMouse(TEvent& event) {
  const int rows = std::max(1, size.y);
  do {
    const TPoint local = MakeLocal(event.mouse.where);
    if (GetExtent().Contains(local)) {
      const int item = ItemAt(local);
      // Blank cells after the last item leave the focus where it is.
      if (item < range && item != focused) FocusItemNum(item);
    } else if (event.what == evMouseAuto || event.what == evMouseMove) {
      // Outside the view, auto events keep scrolling while the button is held, by one item or,
      // with several columns, by a whole column.
      const int step = numCols == 1 ? 1 : rows;
      const bool before = numCols == 1 ? local.y < 0 : local.x < 0;
      const bool after = numCols == 1 ? local.y >= size.y : local.x >= size.x;
      if (before) FocusItemNum(focused - step);
      if (after) FocusItemNum(focused + step);
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const TPoint local = MakeLocal(event.mouse.where);
      const int item = ItemAt(local);
      // A double click below the last item selects nothing and is tracked like a single click.
      if (event.mouse.doubleClick && item < range) {
        FocusItemNum(item);
        SelectItem(focused);
      } else {
        TrackMouse(event);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (!(state & sfSelected)) break;
      if (event.keyDown.charCode == ' ' && range > 0) {
        SelectItem(focused);
        ClearEvent(event);
      } else if (HandleKey(event.keyDown.keyCode)) {
        ClearEvent(event);
      }
      break;
    case evBroadcast: {
      void* sender = event.message.infoPtr;
      // This match is what makes the cast below valid, since infoPtr may point to anything in
      // other broadcasts.
      const bool ours = sender != nullptr && (sender == vScrollBar || sender == hScrollBar);
      if (!ours || !(options & ofSelectable)) break;
      auto* bar = static_cast<TScrollBar*>(sender);
      if (event.message.command == cmScrollBarClicked) {
        Select();
      } else if (event.message.command == cmScrollBarChanged && bar->value != focused) {
        FocusItemNum(bar->value);
      }
      break;
    }
    default:
      break;
  }
}

void TListViewer::SetState(uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfActive | sfFocused)) DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The page and column steps given to the bars depend on the size.
  UpdateScrollBars();
}
