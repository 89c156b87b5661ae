// How a window holds the tablature view: the view fills its interior, the
// track and bar indicators and the horizontal scroll bar sit in the bottom
// frame line, the vertical scroll bar in the right one. The editor's window
// and the view's own tests lay it out through this one function.
#pragma once

class TTablatureView;
class TWindow;

// Inserts view (bounds (1, 1, 79, 22)) into the 80 x 23 window together with
// its indicators and scroll bars, and hands them to the view.
void InsertTablatureView(TWindow& window, TTablatureView* view);
