/*
 * Paints a label: fills the background unless it is transparent, then turns alignment, wrapping
 * and layout into flags for a single caption draw.
 */
#include "ui/kit/label.h"

#include "ui/kit/control_painting.h"

namespace roundup::kit {

void Label::Paint(Painter& painter) {
  const Rect r{0, 0, width(), height()};
  if (!transparent_) painter.FillRect(r, color());
  unsigned flags = FlagsOf(alignment_) | (word_wrap_ ? kDrawWordBreak : kDrawSingleLine);
  if (layout_ == TextLayout::kCenter) flags |= kDrawVCenter;
  else if (layout_ == TextLayout::kBottom) flags |= kDrawBottom;
  painter.DrawCaption(r, caption(), font(), TextColorOf(*this), flags);
}

}  // namespace roundup::kit
