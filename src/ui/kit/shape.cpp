/*
 * Draws an ellipse in one call; for other kinds the fill comes first so it can't cover the pen.
 */
#include "ui/kit/shape.h"

#include "ui/kit/painter.h"

namespace roundup::kit {

void Shape::Paint(Painter& painter) {
  const Rect r{0, 0, width(), height()};
  if (shape_ == ShapeKind::kEllipse) {
    painter.DrawEllipse(r, pen_color_, brush_color());
    return;
  }
  painter.FillRect(r, brush_color());
  painter.DrawRect(r, pen_color_);
}

}  // namespace roundup::kit
