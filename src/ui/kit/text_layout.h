// Where the lines of a text go inside a rectangle: split and wrapped by the
// kit's font metrics and placed by alignment flags. The recording canvas and
// the painter share it, so the pixels follow the same layout as the dumps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/font.h"
#include "ui/kit/geometry.h"

namespace roundup::kit {

// Placement flags of a text in a rectangle.
enum DrawTextFlag : unsigned {
  kDrawLeft = 0,
  kDrawCenter = 1,
  kDrawRight = 2,
  kDrawVCenter = 4,
  kDrawBottom = 8,
  kDrawWordBreak = 16,
  kDrawSingleLine = 32,
};

struct TextLine {
  Point at;  // top-left corner of the line
  std::string text;
  int width = 0;
};

// The lines of `text` in `r`: wrapped at blanks with kDrawWordBreak, one line
// with kDrawSingleLine, placed horizontally and vertically by the flags.
std::vector<TextLine> LayoutText(const Font& font, const Rect& r, std::string_view text,
                                 unsigned flags);

}  // namespace roundup::kit
