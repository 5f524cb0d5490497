// Reading pictures in tests: where a control lies in its window's picture
// (from the kit's own geometry), dark pixels, and the pixels two pictures
// differ in.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "ui/kit/bitmap.h"
#include "ui/kit/control.h"
#include "ui/kit/form.h"
#include "ui/kit/paint_backend.h"

namespace roundup::testing {

// A control's bounds in window coordinates (the picture's).
inline kit::Rect WindowRectOf(const kit::Form& form, const kit::Control& control) {
  kit::Point at{control.left(), control.top()};
  if (const kit::Control* parent = control.parent_control()) at = parent->ClientToScreen(at);
  else at = {at.x + form.left(), at.y + form.top()};
  return {at.x - form.left(), at.y - form.top(), control.width(), control.height()};
}

// Opaque and darker than mid-grey in every channel: text, not background.
inline bool IsDark(kit::Pixel p) {
  kit::Color c = kit::ColorOfPixel(p);
  return kit::AlphaOf(p) == 255 && kit::RedOf(c) < 110 && kit::GreenOf(c) < 110 && kit::BlueOf(c) < 110;
}

inline std::vector<kit::Point> ChangedPixels(const kit::Bitmap& a, const kit::Bitmap& b) {
  std::vector<kit::Point> out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) out.push_back({x, y});
  return out;
}

inline std::vector<kit::Point> DarkPixelsIn(const kit::Bitmap& picture, const kit::Rect& area) {
  std::vector<kit::Point> out;
  for (int y = area.top; y < area.bottom(); ++y)
    for (int x = area.left; x < area.right(); ++x)
      if (IsDark(picture.At(x, y))) out.push_back({x, y});
  return out;
}

inline bool InsideAny(kit::Point p, const std::vector<kit::Rect>& rects) {
  for (const kit::Rect& r : rects)
    if (r.Contains(p)) return true;
  return false;
}

// Writes the picture as NAME.png into the folder ROUNDUP_TEST_PICTURES names,
// so a person can look at what a test saw; nothing when it is not set.
inline void KeepPicture(const kit::Bitmap& picture, const std::string& name) {
  if (const char* dir = std::getenv("ROUNDUP_TEST_PICTURES"))
    kit::WritePng(picture, std::string(dir) + "/" + name + ".png");
}

}  // namespace roundup::testing
