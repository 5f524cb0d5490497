/*
 * Paints a captioned frame in layers, each drawn over the one before.
 */
#include "ui/kit/group_box.h"

#include "ui/kit/control_painting.h"
#include "ui/kit/font_metrics.h"

namespace roundup::kit {

void GroupBox::Paint(Painter& painter) {
  painter.FillRect({0, 0, width(), height()}, color());
  // An etched frame through the middle of the caption line.
  const int top = LineHeight(font()) / 2;
  // One pixel short on the right and bottom, leaving room for the light copy shifted by (1, 1).
  Rect frame = Rect::FromEdges(0, top, width() - 1, height() - 1);
  painter.DrawRect(frame, kBevelShadow);
  painter.DrawRect(frame.Offset(1, 1), kBevelLight);
  if (caption().empty()) return;
  AcceleratedText text = ParseAccelerator(caption());
  Rect box{8, 0, TextWidth(font(), text.text) + 2, LineHeight(font())};
  // Erases the frame line behind the caption.
  painter.FillRect(box, color());
  painter.DrawCaption(box.Offset(1, 0), caption(), font(), TextColorOf(*this), kDrawSingleLine);
}

}  // namespace roundup::kit
