/*
 * Keeps the pixels row by row in one vector; single-pixel reads outside it give 0 and writes there
 * are dropped.
 */
#include "ui/kit/bitmap.h"

#include <algorithm>
#include <cstddef>

namespace roundup::kit {

// Negative sizes count as 0, so (-5, 10) holds no pixels.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

Pixel Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // In a picture 10 wide, (3, 2) is element 23.
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Bitmap::Set(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = p;
}

void Bitmap::Clear(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

}  // namespace roundup::kit
