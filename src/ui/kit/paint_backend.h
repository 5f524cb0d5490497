// The painting backend of this build: painters that draw into bitmaps, and
// PNG files of bitmaps. Linux builds draw with cairo and pango, the Windows
// build with GDI (ui/kit/win32); a build without a backend answers nullptr
// and false, and windows are simply not pictured. Used by the
// window renderer, images and the tests.
#pragma once

#include <memory>
#include <string>

#include "ui/kit/bitmap.h"
#include "ui/kit/painter.h"

namespace roundup::kit {

bool HasPaintingBackend();

// A painter drawing into `bitmap`, which must outlive it and keep its size;
// nullptr without a backend.
std::unique_ptr<Painter> CreateBitmapPainter(Bitmap& bitmap);

// Writes the bitmap as a PNG file; false without a backend or when the file
// cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace roundup::kit
