// A text dump of a window for tests and for the emulator's transcript: one
// line per component, indented by depth, with its kind, name, bounds (for
// controls), texts and states (disabled, hidden, focused ...), and detail
// lines (items, cells, text lines, drawing) marked "|". The text is
// Windows-1251 like everything in the module; the caller converts it.
#pragma once

#include <string>

#include "ui/kit/component.h"

namespace roundup::kit {

std::string DumpWindow(const Component& root);

}  // namespace roundup::kit
