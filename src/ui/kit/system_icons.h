// The system icons of message dialogs ("exclamation", "hand", "asterisk",
// "question") drawn with the painter's vocabulary: a coloured disc or
// triangle with a white sign, so pictures need no icon files.
#pragma once

#include <string_view>

#include "ui/kit/geometry.h"

namespace roundup::kit {

class Painter;

void PaintSystemIcon(Painter& painter, const Rect& r, std::string_view name);

}  // namespace roundup::kit
