/*
 * Draws a thin line beneath an edit, as a sibling in the same parent so that both use one
 * coordinate system.
 */
#include "ui/edit_underline.h"

#include "ui/kit/shape.h"

namespace roundup {

kit::Shape* AddEditUnderline(kit::Control& edit) {
  kit::Control* parent = edit.parent_control();
  if (!parent) return nullptr;
  auto& line = parent->Add<kit::Shape>("");
  line.SetShape(kit::ShapeKind::kRectangle);
  line.SetPenColor(kit::kGray);
  // An edit at top 10 with height 16 fills rows 10 to 25, so the line lands on row 27.
  line.SetBounds(edit.left(), edit.top() + edit.height() + 1, edit.width(), 1);
  return &line;
}

}  // namespace roundup
