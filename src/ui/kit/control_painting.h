// Helpers that several components share when they paint themselves: the
// colour of a control's text (grey when disabled), alignment flags, the
// sunken border of a window control, scroll bars and an edit's line with
// selection and caret. Only for the kit's own Paint methods.
#pragma once

#include <string_view>

#include "ui/kit/control.h"
#include "ui/kit/painter.h"

namespace roundup::kit {

class WinControl;

// The font's colour, grey when the control or a parent is disabled.
Color TextColorOf(const Control& control);
unsigned FlagsOf(TextAlign align);

// The control's background and, with a single border, its sunken edge; the
// painter is then translated and clipped to the client area.
void PaintFrameAndEnterClient(Painter& painter, const WinControl& control);

// Plain scroll bars along the right and bottom of `area` (the area they
// take is not drawn otherwise).
void PaintScrollBars(Painter& painter, const Rect& area, bool vertical, bool horizontal);

// One line of edit text at `at`: the selection [sel_start, sel_start +
// sel_length) highlighted, and a caret before character `caret` (-1: none).
void PaintEditLine(Painter& painter, Point at, std::string_view text, const Font& font,
                   Color color, int sel_start, int sel_length, int caret);

}  // namespace roundup::kit
