// The thin gray line the order windows draw under their borderless edits.
// Used by the order windows when they are created.
#pragma once

namespace roundup {

namespace kit {
class Control;
class Shape;
}  // namespace kit

// Places a rectangle one pixel high, as wide as the edit, one pixel below it,
// drawn with a gray pen, in the edit's parent; answers it. An edit without a
// parent gets none (nullptr).
kit::Shape* AddEditUnderline(kit::Control& edit);

}  // namespace roundup
