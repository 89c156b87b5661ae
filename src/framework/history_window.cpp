// The history pop-up: its list of entries and the keys and clicks that end it.
#include "framework/history_window.h"

#include <algorithm>

#include "framework/history_list.h"
#include "framework/scroll_bar.h"
#include "screen/key_codes.h"

// Shows one history list in a small window and turns keys and clicks into the command that ends
// its modal run. The viewer fetches each row from the history store by index, and Selection reads
// the focused row the same way. Selection therefore needs the window alive, but works after the
// modal loop has ended.
THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* v_scroll_bar, uint8_t history_id)
    : TListViewer(bounds, 1, nullptr, v_scroll_bar), historyId(history_id) {
  SetRange(HistoryCount(history_id));
}

std::string THistoryViewer::GetText(int item, int max_chars) {
  return HistoryStr(historyId, item).substr(0, static_cast<size_t>(std::max(0, max_chars)));
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t history_id)
    : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  palette = WindowPalette::Cyan;
  state &= static_cast<uint16_t>(~sfShadow);
  // Leaves the frame free: a 22 by 5 window has the bar in column 20 and the viewer in columns 1
  // to 19, with 3 rows.
  const TRect inside(1, 1, size.x - 1, size.y - 1);
  auto* bar = new TScrollBar(TRect(inside.x2 - 1, inside.y1, inside.x2, inside.y2));
  Insert(bar);
  viewer =
      new THistoryViewer(TRect(inside.x1, inside.y1, inside.x2 - 1, inside.y2), bar, history_id);
  Insert(viewer);
}

std::string THistoryWindow::Selection() const {
  if (viewer == nullptr || viewer->range == 0) return {};
  return HistoryStr(viewer->historyId, viewer->focused);
}

void THistoryWindow::HandleEvent(TEvent& event) {
  // Tested before the base class sees the event, because a press outside the window means cancel.
  if (event.what == evMouseDown && !ContainsMouse(event)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  // The base class goes first, so a key it clears does not reach the tests below.
  TWindow::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kb::Esc) {
      EndModal(cmCancel);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kb::Enter) {
      EndModal(cmOK);
      ClearEvent(event);
    }
  } else if (event.what == evCommand && event.message.command == cmCancel) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
             event.message.infoPtr == viewer) {
    EndModal(cmOK);
    ClearEvent(event);
  }
}
