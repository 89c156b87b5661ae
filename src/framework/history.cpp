// The history button: drawing, opening the pop-up under its input line, and
// recording the line's text when the dialog closes.
#include "framework/history.h"

#include <algorithm>

#include "framework/desktop.h"
#include "framework/history_list.h"
#include "framework/history_window.h"
#include "framework/input_line.h"
#include "framework/program.h"
#include "screen/key_codes.h"

namespace {

// Draws the button and turns a click, or Down in the focused input line, into a modal pop-up whose
// chosen entry replaces the line's text. HandleEvent calls OpenList, which places a
// THistoryWindow, runs it and copies its selection back through `link`. Separately, Valid adds the
// line's text to the list numbered historyId, which the pop-up reads.
constexpr uint8_t kLeftSide = 0xDE;
constexpr uint8_t kArrow = 0x19;
constexpr uint8_t kRightSide = 0xDD;
constexpr int kMostRowsShown = 7;

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* linked, uint8_t history_id)
    : TView(bounds), link(linked), historyId(history_id) {
  // Down goes to the focused input line first; post-processing shows it to the button if the line
  // leaves it.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

void THistory::RecordHistory(std::string_view text) {
  HistoryAdd(historyId, text);
}

bool THistory::OpenList() {
  TProgram* app = TProgram::application;
  if (app == nullptr || link == nullptr) return false;
  app->InitScreenViews();
  TGroup* host = app->deskTop != nullptr ? static_cast<TGroup*>(app->deskTop) : app;
  const TPoint at = host->MakeLocal(link->MakeGlobal({0, 0}));
  const int rows = std::clamp(HistoryCount(historyId), 1, kMostRowsShown);
  // The extra column each side and two extra rows hold the frame: a 20-wide line at (10, 5) with 3
  // entries gives (9, 5, 31, 10).
  TRect r(at.x - 1, at.y, at.x + link->size.x + 1, at.y + rows + 2);
  r.Move(std::max(0, -r.x1), 0);
  // Shifts left by the overhang but not past column 0: 60..90 in an 80-wide host becomes 50..80.
  if (r.x2 > host->size.x) r.Move(std::max(-r.x1, host->size.x - r.x2), 0);
  if (r.y2 > host->size.y) r.Move(0, std::max(-r.y1, host->size.y - r.y2));

  auto* window = new THistoryWindow(r, historyId);
  const uint16_t result = app->ExecView(window);
  // Must be read before Destroy, since the window owns the viewer that knows the focused entry.
  const std::string chosen = window->Selection();
  Destroy(window);
  if (result != cmOK || chosen.empty()) return false;
  link->SetText(chosen);
  link->DrawView();
  return true;
}

void THistory::Draw() {
  const uint8_t sides = GetColor(ThemeColor::HistorySides);
  const uint8_t arrow = GetColor(ThemeColor::HistoryArrow);
  TDrawBuffer b;
  b.MoveChar(0, ' ', arrow, size.x);
  b.MoveChar(0, kLeftSide, sides, 1);
  b.MoveChar(size.x / 2, kArrow, arrow, 1);
  if (size.x > 2) b.MoveChar(size.x - 1, kRightSide, sides, 1);
  WriteLine(0, 0, size.x, size.y, b);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (link == nullptr) return;
  if (event.what == evMouseDown) {
    // If the line cannot take the focus the list stays closed, yet the click is still used up.
    if (link->Focus()) OpenList();
    ClearEvent(event);
  } else if (event.what == evKeyDown && event.keyDown.keyCode == kb::Down &&
             (link->state & sfFocused)) {
    OpenList();
    ClearEvent(event);
  }
}

bool THistory::Valid(uint16_t command) {
  const bool closing = command != cmValid && command != cmCancel && command != cmReleasedFocus;
  // A later view may refuse the close and cause a repeat; HistoryAdd then moves the equal text to
  // the front instead of doubling it.
  if (closing && recordOnClose && link != nullptr) RecordHistory(link->Data);
  return true;
}
