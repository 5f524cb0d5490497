// The emulated workstation's own window on a Windows desktop, so that a person
// can try the module's windows: "start desktop" owns them by it, and the
// "desktop SECONDS" step lets the operator work in them while the host's
// message loop runs. Elsewhere there is no desktop. Host emulator only.
#pragma once

#include <cstdint>

namespace roundup::host {

// A shown top-level window of this process; 0 where there is no desktop.
std::uintptr_t OpenDesktopWindow();
// Runs the message loop for `seconds`, or until the window opened above is
// closed; false where there is no desktop.
bool RunDesktop(int seconds);

}  // namespace roundup::host
