// How the module's windows adapt to the screen's width: the suffix that picks
// the layout variant of a resource, and the shrinking of a window on a screen
// narrower than 1024 pixels. Used by the order windows and the shared dialogs.
#pragma once

#include <string>

namespace roundup {

namespace kit {
class Control;
}

// "_800" below 1024 pixels, "_1280" from 1280 on, "_1024" in between.
std::string ScreenSuffix();

// On a screen narrower than 1024 pixels scales the control (a window with all
// its parts) by screen width / 1024; otherwise leaves it alone.
void ScaleForNarrowScreen(kit::Control& control);

}  // namespace roundup
