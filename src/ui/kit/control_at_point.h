// Where a mouse click lands in a window: the topmost visible control under a
// point of the form's client area, the point in that control's own
// coordinates and the item there (list row, grid cell, tab). Used by the
// platform's window system to turn clicks into the kit's click events.
#pragma once

#include "ui/kit/geometry.h"

namespace roundup::kit {

class Control;
class Form;

struct ControlHit {
  Control* control = nullptr;  // the form itself when no child is there
  Point local;                 // in the control's coordinates ((0, 0) its corner)
  int item = -1;               // the item under the point, -1 for none
};

ControlHit ControlAtPoint(Form& form, Point client);

// The item of `control` at `local` (its own coordinates), -1 for none.
int ItemAtPoint(const Control& control, Point local);

}  // namespace roundup::kit
