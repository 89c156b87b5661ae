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
  window.Insert(view);
  view->TrackIndicator = new TIndicatorView(TRect(2, 22, 12, 23));
  window.Insert(view->TrackIndicator);
  view->BarIndicator = new TIndicatorView(TRect(14, 22, 24, 23));
  window.Insert(view->BarIndicator);
  view->HScrollBar = new TScrollBar(TRect(26, 22, 78, 23));
  view->HScrollBar->SetStep(kColumnPageStep);
  window.Insert(view->HScrollBar);
  view->VScrollBar = new TScrollBar(TRect(79, 1, 80, 22));
  window.Insert(view->VScrollBar);
}
