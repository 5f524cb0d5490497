// A build without a painting backend: no painters, no pictures.
#include "ui/kit/paint_backend.h"

#ifndef ROUNDUP_CAIRO_PAINTER

namespace roundup::kit {

bool HasPaintingBackend() { return false; }
std::unique_ptr<Painter> CreateBitmapPainter(Bitmap&) { return nullptr; }
bool WritePng(const Bitmap&, const std::string&) { return false; }

}  // namespace roundup::kit

#endif
