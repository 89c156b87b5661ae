// How a window holds the tablature view: the view fills its interior, the
// track and bar indicators and the horizontal scroll bar sit in the bottom
// frame line, the vertical scroll bar in the right one. The editor's window
// and the view's own tests lay it out through this one function.
#pragma once

class TTablatureView;
class TWindow;

// Inserts view into the window, filling its interior ((1, 1, 79, 22) in the
// 80 x 23 window of an 80 x 25 screen), together with its indicators and
// scroll bars, and hands them to the view. All of them follow the window
// when it is resized with the screen.
void InsertTablatureView(TWindow& window, TTablatureView* view);
