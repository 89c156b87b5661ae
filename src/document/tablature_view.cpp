// The tablature view's drawing and event handling. Before each composition
// the picture is built in ScreenBuf by the renderer and compared with the one
// on screen, and only the rectangle of the cells that changed is asked for;
// Draw writes the picture in one piece (the compositor keeps what lies
// outside the area it draws). The frame's indicators and scroll bars are only
// touched when what they show changed.
#include "document/tablature_view.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/cursor_moves.h"
#include "document/indicator_view.h"
#include "document/model/playback_state.h"
#include "document/model/tab_document.h"
#include "document/page_systems.h"
#include "document/staff_layout.h"
#include "document/tab_renderer.h"
#include "document/track_effect_dialogs.h"
#include "document/view_keys.h"
#include "framework/scroll_bar.h"

TTablatureView::TTablatureView(const TRect& bounds, TabDocument& document, PlaybackState& playback)
    : TView(bounds), Document(document), Playback(playback) {
  options |= ofSelectable;
  eventMask |= evPaste;
  VisibleRows = size.y;
}

void TTablatureView::Redraw() {
  show_pasted_range_ = false;
  AskToPrepare();
}

void TTablatureView::ShowPastedRange() {
  show_pasted_range_ = true;
  AskToPrepare();
}

void TTablatureView::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  VisibleRows = size.y;
}

void TTablatureView::PrepareDraw() {
  Render();
  const TRect changed = ChangedPart();
  DrawView(changed);
  if (changed == GetExtent()) {
    shown_ = ScreenBuf;
    return;
  }
  // Only the rows compared can differ from what the screen shows.
  for (int y = changed.y1; y < changed.y2; ++y) {
    const platform::ScreenCell* row = &ScreenBuf.Cells.At(0, y);
    std::copy(row, row + ScreenBuf.Positions, &shown_.Cells.At(0, y));
  }
}

void TTablatureView::Draw() {
  // Drawn without a preparation (by a composition of its own): the picture
  // is made here.
  if (ScreenBuf.VisiblePositions != size.x || ScreenBuf.VisibleRows != size.y) Render();
  WriteBuf(0, 0, ScreenBuf.Positions, size.y, ScreenBuf.Cells.data(), ScreenBuf.Positions);
}

void TTablatureView::Render() {
  Drawing = true;
  ScreenBuf.Resize(size.x, size.y);
  VisibleRows = size.y;
  // On a view of another height than the classic one the cursor's track
  // (and, when the view is lower, its row) is brought into view: a resize
  // may have hidden it.
  if (VisibleRows != tab_layout::kClassicVisibleRows) KeepCursorTrackShown(Document, VisibleRows);
  // The page last drawn is kept without measuring while the cursor stays on
  // it; the drawing tells whether it still does (an edit may move columns
  // from system to system), and only then is the page turned and drawn again.
  const int16_t left_column = Document.LeftColumn;
  const bool page_kept = KeepPageForCursor();
  if (!page_kept) TurnPageToCursor();
  DrawWithPasteMark();
  if (page_kept && !CursorOnDrawnPage()) {
    Document.LeftColumn = left_column;
    TurnPageToCursor();
    DrawWithPasteMark();
  }

  UpdateFrame();
  if (CursorPlaced) {
    // The compositor finds the cursor at every update; moving it asks for
    // no drawing.
    cursor = {CursorPos - 1, CursorRow - 1};
    ShowCursor();
  }
  Drawing = false;
}

// The smallest rectangle (view coordinates) holding every cell of the
// picture that differs from the one last handed to the screen; the whole
// view when the size changed.
TRect TTablatureView::ChangedPart() const {
  if (shown_.Positions != ScreenBuf.Positions || shown_.Rows != ScreenBuf.Rows ||
      shown_.VisibleRows != ScreenBuf.VisibleRows ||
      shown_.VisiblePositions != ScreenBuf.VisiblePositions) {
    return GetExtent();
  }
  TRect changed;
  const int width = std::min(size.x, ScreenBuf.Positions);
  for (int y = 0; y < size.y; ++y) {
    const platform::ScreenCell* now = &ScreenBuf.Cells.At(0, y);
    const platform::ScreenCell* before = &shown_.Cells.At(0, y);
    if (std::memcmp(now, before, sizeof(platform::ScreenCell) * static_cast<size_t>(width)) == 0)
      continue;
    int x1 = 0;
    while (now[x1] == before[x1]) ++x1;
    int x2 = width;
    while (now[x2 - 1] == before[x2 - 1]) --x2;
    const TRect row(x1, y, x2, y + 1);
    if (changed.IsEmpty()) {
      changed = row;
    } else {
      changed.Union(row);
    }
  }
  return changed;
}

void TTablatureView::DrawWithPasteMark() {
  const bool marking = Document.Marking;
  if (show_pasted_range_) Document.Marking = true;
  DrawTablature(Document, Playback.Playing, ScreenBuf, *this);
  Document.Marking = marking;
}

bool TTablatureView::CursorOnDrawnPage() const {
  return PageFirstColumn != 0 && Document.CurColumn >= PageFirstColumn &&
         Document.CurColumn <= PageLastColumn;
}

// The page stays where it was drawn last when the cursor is on it, as
// TurnPageToCursor would find, provided the drawing confirms it.
bool TTablatureView::KeepPageForCursor() {
  if (!CursorOnDrawnPage()) return false;
  Document.LeftColumn = static_cast<int16_t>(PageFirstColumn);
  return true;
}

// On a page of systems the cursor moves never scroll by single columns: the
// page stays where it was drawn last and moves by whole systems until the
// cursor's system is shown. Moves that set LeftColumn (Ctrl+Home, a new song)
// move the cursor with it, so the page follows them too.
void TTablatureView::TurnPageToCursor() {
  const StaffLayout layout = LayOutStaffs(Document, Document.TopTrack, VisibleRows);
  if (layout.systems <= 1) {
    PageFirstColumn = 0;
    return;
  }
  const int first = PageFirstColumn != 0 ? PageFirstColumn : Document.LeftColumn;
  Document.LeftColumn =
      static_cast<int16_t>(PageFirstColumnForCursor(Document, first, layout.systems, size.x));
  PageFirstColumn = Document.LeftColumn;
}

bool TTablatureView::ShowsPageOfSystems() const {
  return PageFirstColumn != 0;
}

void TTablatureView::UpdateFrame() {
  const FrameUpdates updates = TakeFrameUpdates(Document, *this);
  if (VScrollBar != nullptr) {
    if (updates.TrackRangeChanged) VScrollBar->SetRange(1, Document.TrackCount);
    if (updates.TrackChanged) VScrollBar->SetValue(Document.CurTrack);
  }
  if (updates.TrackChanged && TrackIndicator != nullptr) {
    TrackIndicator->SetText(TrackIndicatorText(Document.CurTrack));
  }
  if (HScrollBar != nullptr) {
    if (updates.ColumnRangeChanged) HScrollBar->SetRange(1, ColumnLimit);
    if (updates.ColumnChanged) HScrollBar->SetValue(Document.CurColumn);
  }
  if (updates.ColumnChanged && BarIndicator != nullptr) {
    BarIndicator->SetText(BarIndicatorText(Document));
  }
}

bool TTablatureView::ScrollToTrack(int v) {
  if (!ApplyTrackScrollValue(
          Document, v, [this] { Playback.StopPlayback(Document); }, VisibleRows)) {
    return false;
  }
  Redraw();
  return true;
}

bool TTablatureView::ScrollToColumn(int h) {
  if (!ApplyColumnScrollValue(Document, *this, h)) return false;
  Redraw();
  return true;
}

void TTablatureView::FollowScrollBars() {
  if (Drawing) return;
  if (VScrollBar != nullptr) ScrollToTrack(VScrollBar->value);
  if (HScrollBar != nullptr) ScrollToColumn(HScrollBar->value);
}

// Keys keep or forget the run of fret digits themselves; a click, a command
// or a paste ends it, so the next digit replaces the fret.
void TTablatureView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evKeyDown) {
    HandleKey(event);
    return;
  }
  if (event.what & (evMouseDown | evCommand | evPaste)) fret_digits_.Forget();
  if (event.what == evMouseDown) {
    HandleMouseDown(event);
  } else if (event.what == evPaste) {
    TEvent command = CommandEvent(kPasteTabCommand);
    command.paste.text = std::move(event.paste.text);
    ClearEvent(event);
    PutEvent(command);
  }
}

void TTablatureView::HandleKey(TEvent& event) {
  const ViewKeyOutcome outcome = HandleViewKey(Document, *this, fret_digits_, event.keyDown.keyCode,
                                               [this] { Playback.StopPlayback(Document); });
  if (outcome == ViewKeyOutcome::NotConsumed) return;
  ClearEvent(event);
  if (outcome != ViewKeyOutcome::Consumed) {
    const int value = RunKeyDialog(outcome, KeyDialogInitialValue(Document, outcome));
    if (value >= 0) ApplyKeyDialogValue(Document, outcome, value);
  }
  Redraw();
}

void TTablatureView::HandleMouseDown(TEvent& event) {
  const TPoint where = MakeLocal(event.mouse.where);
  if (!PlaceCursorAtClick(Document, *this, where.x, where.y,
                          [this] { Playback.StopPlayback(Document); })) {
    return;
  }
  ClearEvent(event);
  Redraw();
}
