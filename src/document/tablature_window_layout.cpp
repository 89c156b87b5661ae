// The places of the view, its indicators and its scroll bars in the window.
#include "document/tablature_window_layout.h"

#include "document/indicator_view.h"
#include "document/tablature_view.h"
#include "framework/scroll_bar.h"
#include "framework/window.h"

namespace {

// A page of the horizontal scroll bar: a bar of four beats.
constexpr int kColumnPageStep = 16;

}  // namespace

void InsertTablatureView(TWindow& window, TTablatureView* view) {
  const int w = window.size.x;
  const int h = window.size.y;
  window.growMode = gfGrowHiX | gfGrowHiY;
  view->growMode = gfGrowHiX | gfGrowHiY;
  view->ChangeBounds(TRect(1, 1, w - 1, h - 1));
  window.Insert(view);
  view->TrackIndicator = new TIndicatorView(TRect(2, h - 1, 12, h));
  view->TrackIndicator->growMode = gfGrowLoY | gfGrowHiY;
  window.Insert(view->TrackIndicator);
  view->BarIndicator = new TIndicatorView(TRect(14, h - 1, 24, h));
  view->BarIndicator->growMode = gfGrowLoY | gfGrowHiY;
  window.Insert(view->BarIndicator);
  view->HScrollBar = new TScrollBar(TRect(26, h - 1, w - 2, h));
  view->HScrollBar->SetStep(kColumnPageStep);
  window.Insert(view->HScrollBar);
  view->VScrollBar = new TScrollBar(TRect(w - 1, 1, w, h - 1));
  window.Insert(view->VScrollBar);
}
