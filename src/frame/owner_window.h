// The host's window that owns every top-level window and dialog of the module
// between PT_Initialize and PT_Finalize (0 before and after). The window layer
// reads it when it creates a top-level window.
#pragma once

#include <cstdint>

namespace roundup {

std::uintptr_t OwnerWindow();
// Makes `window` the owner and answers the previous one.
std::uintptr_t AdoptOwnerWindow(std::uintptr_t window);

}  // namespace roundup
