/*
 * Lets a canvas draw into an owned raster picture, which painting then copies out.
 */
#include "ui/kit/image.h"

#include "ui/kit/paint_backend.h"
#include "ui/kit/painter.h"

namespace roundup::kit {

Image::Image() = default;
Image::~Image() { canvas_.SetTarget(nullptr); }

void Image::SetPictureSize(int width, int height) {
  picture_size_ = {width, height};
  canvas_.Clear();
  // Detached first, so the canvas never points at a destroyed painter.
  canvas_.SetTarget(nullptr);
  picture_painter_.reset();
  picture_ = Bitmap();
  // After this return Paint draws nothing, though picture_size_ keeps the request.
  if (!HasPaintingBackend() || width <= 0 || height <= 0) return;
  picture_ = Bitmap(width, height);
  picture_painter_ = CreateBitmapPainter(picture_);
  canvas_.SetTarget(picture_painter_.get());
}

void Image::Paint(Painter& painter) {
  if (picture_.empty()) return;
  // Completes pending drawing before the copy.
  if (picture_painter_) picture_painter_->Flush();
  if (stretch_) painter.DrawBitmap({0, 0, width(), height()}, picture_);
  else painter.DrawBitmap(Point{0, 0}, picture_);
}

}  // namespace roundup::kit
