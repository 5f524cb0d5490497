// Points, sizes and rectangles in pixels, and the rounding the window layer
// uses when it scales a pixel value. Used by every part of the component kit
// and by the windows built on it.
#pragma once

#include <cstdint>

namespace roundup::kit {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left, top, width and height; right() and bottom() lie just outside.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  static Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const {
    return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
  }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  Rect Inflate(int dx, int dy) const {
    return {left - dx, top - dy, width + 2 * dx, height + 2 * dy};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// value * numerator / denominator rounded half away from zero, as the platform's
// own multiply-divide does; a zero denominator gives the value unchanged.
inline int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return value;
  int64_t product = static_cast<int64_t>(value) * numerator;
  int64_t d = denominator;
  if (d < 0) { d = -d; product = -product; }
  int64_t half = d / 2;
  int64_t q = product >= 0 ? (product + half) / d : -((-product + half) / d);
  return static_cast<int>(q);
}

}  // namespace roundup::kit
