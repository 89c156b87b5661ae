// TScrollBar: a horizontal (one row high) or vertical (one column wide) bar
// with arrows, page areas and a thumb. Every change of its value, by the user
// or by SetValue / SetParams, sends the cmScrollBarChanged broadcast to its
// owner with the bar as infoPtr. Arrows and page areas repeat while the mouse
// button stays held; the thumb can be dragged; when focused it takes keys.
#pragma once

#include "framework/view.h"

// Parts of a scroll bar (ScrollStep argument).
enum class ScrollPart : uint8_t { LeftArrow, RightArrow, PageLeft, PageRight, Thumb };

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

  bool IsVertical() const { return size.x == 1; }
  // Sets everything at once; the value is kept within min..max. Redraws when
  // anything changed and broadcasts when the value changed.
  void SetParams(int new_value, int min, int max, int page_step, int arrow_step);
  void SetRange(int min, int max);
  void SetValue(int new_value);
  void SetStep(int page_step, int arrow_step = 1);

  // Sends the change broadcast to the owner.
  virtual void ScrollDraw();
  // How far one activation of a part moves the value.
  virtual int ScrollStep(ScrollPart part);

  void Draw() override;
  void HandleEvent(TEvent& event) override;

 private:
  int Length() const { return IsVertical() ? size.y : size.x; }
  int ThumbPos() const;
  int ValueAt(int pos) const;
  ScrollPart PartAt(int pos) const;
  int AxisPos(const TEvent& event) const;
};
