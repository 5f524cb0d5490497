// A build without a painting backend (neither cairo nor Windows): no
// painters, no pictures.
#include "ui/kit/paint_backend.h"

#if !defined(ROUNDUP_CAIRO_PAINTER) && !defined(_WIN32)

namespace roundup::kit {

bool HasPaintingBackend() { return false; }
std::unique_ptr<Painter> CreateBitmapPainter(Bitmap&) { return nullptr; }
bool WritePng(const Bitmap&, const std::string&) { return false; }

}  // namespace roundup::kit

#endif
