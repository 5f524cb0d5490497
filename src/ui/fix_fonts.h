// Font adjustment of the module's windows for screens that are not at 96 dots
// per inch: the bitmap face "MS Sans Serif" becomes "Arial" there, and a
// window may ask for its children's larger fonts to be made smaller.
// Host's user-interface thread only.
#pragma once

namespace roundup {

namespace kit {
class Control;
}

// On a screen that is not at 96 dots per inch: every "MS Sans Serif" font of
// the control and its descendants becomes "Arial"; with `shrink`, each
// descendant's font above 9 points that is not an edit's is made 2 points
// smaller, once (a child that follows its parent's font gets the change with
// it). The control's own font is never shrunk. At 96 it does nothing.
void FixFonts(kit::Control& control, bool shrink);

}  // namespace roundup
