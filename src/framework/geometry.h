// Points and rectangles in character cells. A rectangle runs from its
// inclusive top-left corner (x1, y1) to its exclusive bottom-right (x2, y2),
// so TRect(0, 0, 80, 25) is the whole screen and its width is x2 - x1.
#pragma once

#include <algorithm>

struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;

  constexpr TRect() = default;
  constexpr TRect(int ax1, int ay1, int ax2, int ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
  constexpr TRect(TPoint a, TPoint b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}

  TPoint TopLeft() const { return {x1, y1}; }
  TPoint BottomRight() const { return {x2, y2}; }
  int Width() const { return x2 - x1; }
  int Height() const { return y2 - y1; }
  TPoint Size() const { return {x2 - x1, y2 - y1}; }

  // Shifts the rectangle by (dx, dy).
  TRect& Move(int dx, int dy) {
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
    return *this;
  }
  // Widens every side by dx columns and dy rows (negative values shrink).
  TRect& Grow(int dx, int dy) {
    x1 -= dx;
    x2 += dx;
    y1 -= dy;
    y2 += dy;
    return *this;
  }
  // The common part of both rectangles (empty when they do not meet).
  TRect& Intersect(const TRect& r) {
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
    x2 = std::min(x2, r.x2);
    y2 = std::min(y2, r.y2);
    return *this;
  }
  // The smallest rectangle holding both.
  TRect& Union(const TRect& r) {
    x1 = std::min(x1, r.x1);
    y1 = std::min(y1, r.y1);
    x2 = std::max(x2, r.x2);
    y2 = std::max(y2, r.y2);
    return *this;
  }
  bool Contains(const TPoint& p) const { return p.x >= x1 && p.x < x2 && p.y >= y1 && p.y < y2; }
  bool IsEmpty() const { return x1 >= x2 || y1 >= y2; }
  bool operator==(const TRect&) const = default;
};
