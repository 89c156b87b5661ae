// TListViewer: a scrolling list of `range` text items in one or more columns,
// with a focused item drawn highlighted and kept in view. Arrows, PgUp/PgDn,
// Home/End and the mouse move the focus; a double click or Space chooses the
// focused item, which broadcasts cmListItemSelected to the owner. Derived
// lists supply the texts through GetText.
#pragma once

#include <string>

#include "framework/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  // Either scroll bar may be nullptr. The vertical bar's value is the focused
  // item; a horizontal bar (lists of several columns) moves by columns.
  TListViewer(const TRect& bounds, int num_cols, TScrollBar* h_scroll_bar,
              TScrollBar* v_scroll_bar);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  int numCols;
  int topItem = 0;  // the item in the top-left cell
  int focused = 0;  // the focused item (0 when the list is empty)
  int range = 0;    // the number of items

  // Sets the number of items; the focus stays where it was when it still
  // exists, else it moves to the last item.
  void SetRange(int count);
  // Focuses an item and scrolls it into view; item must lie within the range.
  virtual void FocusItem(int item);
  // FocusItem with the item limited to the range; nothing for an empty list.
  void FocusItemNum(int item);
  // The text of an item, at most max_chars characters wide.
  virtual std::string GetText(int item, int max_chars);
  // Whether the item is drawn as the focused one.
  virtual bool IsSelected(int item);
  // Chooses an item: broadcasts cmListItemSelected with this list as infoPtr.
  virtual void SelectItem(int item);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t flags, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;

 protected:
  // Items per page (rows times columns) and the width of one column.
  int PageSize() const;
  int ColumnWidth() const;
  // The item under a point of the view (may lie beyond the range).
  int ItemAt(TPoint local) const;

 private:
  void UpdateScrollBars();
  void TrackMouse(TEvent& event);
  bool HandleKey(uint16_t key_code);
};
