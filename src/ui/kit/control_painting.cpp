/*
 * Drawing steps shared by several controls; they work through the given Painter and keep no state
 * of their own. PaintFrameAndEnterClient moves the painter's origin and clip, so whatever a caller
 * draws afterwards is in client coordinates. The others draw in the coordinates current when they
 * are called.
 */
#include "ui/kit/control_painting.h"

#include <algorithm>

#include "ui/kit/font_metrics.h"
#include "ui/kit/screen.h"
#include "ui/kit/win_control.h"

namespace roundup::kit {

Color TextColorOf(const Control& control) {
  return control.IsEnabledInTree() ? control.font().color : kGrayText;
}

unsigned FlagsOf(TextAlign align) {
  switch (align) {
    case TextAlign::kLeft: return kDrawLeft;
    case TextAlign::kRight: return kDrawRight;
    case TextAlign::kCenter: return kDrawCenter;
  }
  return kDrawLeft;
}

void PaintFrameAndEnterClient(Painter& painter, const WinControl& control) {
  // The fill covers the whole bounds, so the border has to be drawn after it.
  painter.FillRect({0, 0, control.width(), control.height()}, control.color());
  const int edge = control.ClientEdge();
  if (edge > 0) painter.DrawSunkenBorder({0, 0, control.width(), control.height()});
  painter.Translate(edge, edge);
  painter.ClipTo(control.ClientRect());
}

void PaintScrollBars(Painter& painter, const Rect& area, bool vertical, bool horizontal) {
  const int w = Screen::ScrollBarWidth();
  if (vertical) {
    // With both bars each gives up w pixels to the shared corner: for an area of 100 by 80 at (0,
    // 0) and w = 16, the vertical bar starts at x = 84 and is 64 high.
    Rect bar{area.right() - w, area.top, w, area.height - (horizontal ? w : 0)};
    painter.FillRect(bar, kBevelLightFace);
    painter.DrawBevel({bar.left, bar.top, w, w}, true);
    painter.DrawBevel({bar.left, bar.bottom() - w, w, w}, true);
  }
  if (horizontal) {
    Rect bar{area.left, area.bottom() - w, area.width - (vertical ? w : 0), w};
    painter.FillRect(bar, kBevelLightFace);
    painter.DrawBevel({bar.left, bar.top, w, w}, true);
    painter.DrawBevel({bar.right() - w, bar.top, w, w}, true);
  }
  if (vertical && horizontal) painter.FillRect({area.right() - w, area.bottom() - w, w, w}, kButtonFace);
}

void PaintEditLine(Painter& painter, Point at, std::string_view text, const Font& font,
                   Color color, int sel_start, int sel_length, int caret) {
  const int size = static_cast<int>(text.size());
  const int lh = LineHeight(font);
  // Positions outside the text land on its nearest end, so a stale caret or selection cannot read
  // past the string.
  auto x_of = [&](int pos) {
    return at.x + TextWidth(font, text.substr(0, static_cast<size_t>(std::clamp(pos, 0, size))));
  };
  int s0 = std::clamp(sel_start, 0, size);
  int s1 = std::clamp(sel_start + sel_length, 0, size);
  if (s1 > s0) {
    // The line is drawn in three pieces; the highlight goes down before the selected piece, which
    // it would otherwise cover.
    painter.DrawTextLine(at, text.substr(0, static_cast<size_t>(s0)), font, color);
    painter.FillRect(Rect::FromEdges(x_of(s0), at.y, x_of(s1), at.y + lh), kHighlight);
    painter.DrawTextLine({x_of(s0), at.y}, text.substr(static_cast<size_t>(s0), static_cast<size_t>(s1 - s0)),
                         font, kHighlightText);
    painter.DrawTextLine({x_of(s1), at.y}, text.substr(static_cast<size_t>(s1)), font, color);
  } else {
    painter.DrawTextLine(at, text, font, color);
  }
  if (caret >= 0) painter.FillRect({x_of(caret), at.y, 1, lh}, kBlack);
}

}  // namespace roundup::kit
