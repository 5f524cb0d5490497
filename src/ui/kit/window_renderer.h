// Pictures of windows: a form with its frame, caption and every visible
// control painted into a bitmap of the window's size, pixels outside the
// window's region left transparent; and the same written as a PNG file.
// Used by the module's window snapshots, the emulator's pictures and tests.
#pragma once

#include <string>

#include "ui/kit/bitmap.h"

namespace roundup::kit {

class Control;
class Form;
class Painter;

// The window's picture; empty when the build has no painting backend or the
// window has no size.
Bitmap RenderWindow(Form& form);

// Paints `control` and its visible descendants, the painter's origin being
// the control's top-left corner: graphic controls first, then window
// controls in creation order, each inside its own bounds.
void PaintControlTree(Painter& painter, Control& control);

// RenderWindow written to `path`; false when there is no picture or the file
// cannot be written.
bool SaveWindowPicture(Form& form, const std::string& path);

}  // namespace roundup::kit
