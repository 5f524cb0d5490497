/*
 * Draws a panel from the outside in, shrinking one rectangle past the outer bevel, border and
 * inner bevel, then centres the caption vertically in what is left.
 */
#include "ui/kit/panel.h"

#include "ui/kit/control_painting.h"

namespace roundup::kit {

void Panel::Paint(Painter& painter) {
  PaintFrameAndEnterClient(painter, *this);
  Rect r = ClientRect();
  if (bevel_outer_ != Bevel::kNone) {
    painter.DrawBevel(r, bevel_outer_ == Bevel::kRaised, bevel_width_);
    r = r.Inflate(-bevel_width_, -bevel_width_);
  }
  // Must match the inset in AlignRect: bevels of 1 and a border of 3 give 5.
  r = r.Inflate(-border_width_, -border_width_);
  if (bevel_inner_ != Bevel::kNone) {
    painter.DrawBevel(r, bevel_inner_ == Bevel::kRaised, bevel_width_);
    r = r.Inflate(-bevel_width_, -bevel_width_);
  }
  if (!caption().empty())
    painter.DrawCaption(r, caption(), font(), TextColorOf(*this),
                        FlagsOf(alignment_) | kDrawVCenter | kDrawSingleLine);
}

}  // namespace roundup::kit
