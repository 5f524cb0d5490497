// Builds without a window system: the kit stays headless.
#include "ui/kit/window_system.h"

#ifndef _WIN32

namespace roundup::kit {

WindowSystem* PlatformWindowSystem() { return nullptr; }

}  // namespace roundup::kit

#endif
