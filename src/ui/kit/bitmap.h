// A raster picture in memory: 32-bit pixels, premultiplied alpha, 0xAARRGGBB
// in native byte order, rows packed without padding (the layout of cairo's
// ARGB32 surfaces). Pictures of windows and images are bitmaps; tests read
// their pixels. Plain data: any thread may use its own bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/kit/color.h"
#include "ui/kit/geometry.h"

namespace roundup::kit {

using Pixel = std::uint32_t;

// The opaque pixel of a kit colour, and a pixel's colour (alpha dropped).
constexpr Pixel OpaquePixel(Color c) {
  return 0xFF000000u | (static_cast<Pixel>(RedOf(c)) << 16) |
         (static_cast<Pixel>(GreenOf(c)) << 8) | static_cast<Pixel>(BlueOf(c));
}
constexpr Color ColorOfPixel(Pixel p) {
  return Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}
constexpr int AlphaOf(Pixel p) { return static_cast<int>(p >> 24); }

class Bitmap {
 public:
  Bitmap() = default;
  // A picture of the given size, every pixel transparent.
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // Bytes per row.
  int stride() const { return width_ * 4; }

  // The pixel at (x, y); transparent outside the picture.
  Pixel At(int x, int y) const;
  void Set(int x, int y, Pixel p);
  // Fills with one pixel value (transparent by default).
  void Clear(Pixel p = 0);

  Pixel* data() { return pixels_.data(); }
  const Pixel* data() const { return pixels_.data(); }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace roundup::kit
