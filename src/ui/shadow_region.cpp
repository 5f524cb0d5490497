/*
 * Computes a window outline of two overlapping rectangles and sets it as the form's region.
 */
#include "ui/shadow_region.h"

#include "ui/kit/form.h"

namespace roundup {

// A 400 by 200 window with caption 20, frame 3 and shadows 4 and 6 gives (7, 29)-(397, 197) and
// (3, 23)-(394, 192).
std::vector<kit::Rect> ShadowRegion(const kit::Form& form, int shadow_width, int shadow_height) {
  const int cy = form.CaptionHeight();
  const int fx = form.FrameWidth();
  const int fy = form.FrameWidth();
  const int w = shadow_width;
  const int h = shadow_height;
  const int W = form.width();
  const int H = form.height();
  // The shifted copy first, then the window less its shadow strips.
  return {kit::Rect::FromEdges(fx + w, cy + fy + h, W - fx, H - fy),
          kit::Rect::FromEdges(fx, cy + fy, W - w - fx + 1, H - h - fy + 1)};
}

// The outline is not updated by itself; call this again after the form changes size.
void ApplyShadowRegion(kit::Form& form, int shadow_width, int shadow_height) {
  form.SetRegion(ShadowRegion(form, shadow_width, shadow_height));
}

}  // namespace roundup
