/*
 * Splits a text into lines, then gives each its top-left corner: the flags place the block
 * vertically once and every line horizontally by its own width.
 */
#include "ui/kit/text_layout.h"

#include "ui/kit/font_metrics.h"

namespace roundup::kit {

std::vector<TextLine> LayoutText(const Font& font, const Rect& r, std::string_view text,
                                 unsigned flags) {
  const bool wrap = (flags & kDrawWordBreak) && !(flags & kDrawSingleLine);
  std::vector<std::string> lines =
      (flags & kDrawSingleLine) ? std::vector<std::string>{std::string(text)}
                                : WrapText(font, text, wrap ? r.width : 0);
  const int lh = LineHeight(font);
  const int total = static_cast<int>(lines.size()) * lh;
  int y = r.top;
  // Two lines of 13 in a height of 40 start 7 below the top. Text taller than the rectangle gets a
  // negative offset and starts above it.
  if (flags & kDrawVCenter) y = r.top + (r.height - total) / 2;
  else if (flags & kDrawBottom) y = r.bottom() - total;
  std::vector<TextLine> out;
  for (std::string& line : lines) {
    const int w = TextWidth(font, line);
    int x = r.left;
    if (flags & kDrawCenter) x = r.left + (r.width - w) / 2;
    else if (flags & kDrawRight) x = r.right() - w;
    out.push_back({{x, y}, std::move(line), w});
    y += lh;
  }
  return out;
}

}  // namespace roundup::kit
