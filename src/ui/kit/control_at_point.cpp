/*
 * Finds the control under a point by walking down the child tree from the form, shifting the point
 * into each child's coordinates on the way. ControlAtPoint then asks the deepest control reached
 * for the item there, unless that is the form itself. Two coordinate systems alternate: a
 * control's own, counted from its outer corner, and its client area's, which starts ClientEdge()
 * further in.
 */
#include "ui/kit/control_at_point.h"

#include <vector>

#include "ui/kit/form.h"
#include "ui/kit/list_box.h"
#include "ui/kit/string_grid.h"
#include "ui/kit/tab_strip.h"

namespace roundup::kit {
namespace {

// The child under `p` (parent's client coordinates): window controls are
// painted over graphic ones, later ones over earlier ones.
Control* ChildAt(const Control& parent, Point p) {
  const std::vector<Control*> children = parent.ChildControls();
  // The first pass looks at window controls, the second at the rest; walking backwards meets the
  // topmost of each group first.
  for (int pass = 0; pass < 2; ++pass) {
    const bool windows = pass == 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Control* c = *it;
      if (c->visible() && c->IsWindowControl() == windows && c->bounds().Contains(p)) return c;
    }
  }
  return nullptr;
}

}  // namespace

int ItemAtPoint(const Control& control, Point local) {
  const int edge = control.ClientEdge();
  const Point client{local.x - edge, local.y - edge};
  if (auto* list = dynamic_cast<const ListBox*>(&control)) return list->ItemAtPos(client);
  if (auto* tabs = dynamic_cast<const TabStrip*>(&control)) {
    for (int i = 0; i < static_cast<int>(tabs->tabs().size()); ++i)
      if (tabs->TabRect(i).Contains(local)) return i;
    return -1;
  }
  if (auto* grid = dynamic_cast<const StringGrid*>(&control)) {
    // Cells are numbered row by row: with 4 columns, column 1 of row 2 is item 2 * 4 + 1 = 9.
    for (int row = 0; row < grid->row_count(); ++row)
      for (int col = 0; col < grid->col_count(); ++col)
        if (grid->CellRect(col, row).Contains(client)) return row * grid->col_count() + col;
    return -1;
  }
  return -1;
}

ControlHit ControlAtPoint(Form& form, Point client) {
  ControlHit hit;
  hit.control = &form;
  hit.local = {client.x + form.FrameWidth(), client.y + form.FrameWidth() + form.CaptionHeight()};
  Control* container = &form;
  Point p = client;  // in the container's client coordinates
  // Only visibility counts on the way down, so a disabled child is hit as well.
  while (Control* child = ChildAt(*container, p)) {
    const Point local{p.x - child->left(), p.y - child->top()};
    hit.control = child;
    hit.local = local;
    container = child;
    p = {local.x - child->ClientEdge(), local.y - child->ClientEdge()};
  }
  if (hit.control != &form) hit.item = ItemAtPoint(*hit.control, hit.local);
  return hit;
}

}  // namespace roundup::kit
