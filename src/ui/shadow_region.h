// The shadowed outline of the module's borderless-looking windows: the window
// region is cut down to the client area plus a copy of it shifted right and
// down by the black shadow panels, so the caption and frame vanish and the
// panels show as a shadow. Used by the order window and the duplicate dialog.
#pragma once

#include <vector>

#include "ui/kit/geometry.h"

namespace roundup {

namespace kit {
class Form;
}

// The rectangles (window coordinates, right and bottom exclusive) whose union
// is the outline of `form` with shadows `shadow_width` wide on the right and
// `shadow_height` high at the bottom.
std::vector<kit::Rect> ShadowRegion(const kit::Form& form, int shadow_width, int shadow_height);

// Sets that outline as the window's region.
void ApplyShadowRegion(kit::Form& form, int shadow_width, int shadow_height);

}  // namespace roundup
