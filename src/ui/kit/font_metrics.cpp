/*
 * Computes text sizes from the font's height and bold flag alone. TextWidth builds on the
 * character width, WrapText breaks lines by those widths, and MeasureText measures the lines
 * WrapText returns, so wrapping and measuring agree.
 */
#include "ui/kit/font_metrics.h"

#include <algorithm>

namespace roundup::kit {

int CharWidth(const Font& font) {
  // Height 11 gives 6 pixels, 7 in bold. The minimum of 1 also keeps the default tab width in
  // TextWidth from becoming 0, which would divide by zero.
  int w = std::max(1, (font.height + 1) / 2);
  return font.bold() ? w + 1 : w;
}

int LineHeight(const Font& font) {
  int h = std::max(1, font.height);
  // Height 11 gives 11 + 16 / 6 = 13.
  return h + (h + 5) / 6;
}

int TextWidth(const Font& font, std::string_view line, int tab_width) {
  const int cw = CharWidth(font);
  const int tab = tab_width > 0 ? tab_width : 8 * cw;
  int x = 0;
  for (char c : line) {
    if (c == '\t') {
      // A tab moves at least one pixel on: with stops every 48, x = 20 goes to 48 and x = 48 to
      // 96.
      x = (x / tab + 1) * tab;
    } else if (c != '\r' && c != '\n') {
      x += cw;
    }
  }
  return x;
}

Size AverageLetterSize(const Font& font) {
  static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return {TextWidth(font, letters) / 52, LineHeight(font)};
}

namespace {

// Returns at least one line, and a trailing break adds an empty one. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::vector<std::string> WrapText(const Font& font, std::string_view text, int max_width,
                                  int tab_width) {
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) {
    if (max_width <= 0 || TextWidth(font, line, tab_width) <= max_width) {
      out.emplace_back(line);
      continue;
    }
    std::string current;
    size_t i = 0;
    // The bound includes line.size() so that a trailing blank yields an empty last word and is
    // kept.
    while (i <= line.size()) {
      size_t end = line.find(' ', i);
      if (end == std::string_view::npos) end = line.size();
      std::string_view word = line.substr(i, end - i);
      std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
      // At 6 pixels a character and a limit of 45, "one two three" becomes "one two" (42) and
      // "three". Testing `current` for empty stops an overlong first word from pushing an empty
      // line.
      if (!current.empty() && TextWidth(font, candidate, tab_width) > max_width) {
        out.push_back(current);
        current = std::string(word);
      } else {
        current = std::move(candidate);
      }
      i = end + 1;
    }
    out.push_back(current);
  }
  return out;
}

Size MeasureText(const Font& font, std::string_view text, int max_width, int tab_width) {
  std::vector<std::string> lines = WrapText(font, text, max_width, tab_width);
  int width = 0;
  for (const std::string& l : lines) width = std::max(width, TextWidth(font, l, tab_width));
  return {width, static_cast<int>(lines.size()) * LineHeight(font)};
}

}  // namespace roundup::kit
