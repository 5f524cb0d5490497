// A control's font: face name, character height in pixels, character set,
// style and colour. Its size in points follows from the height and the dots
// per inch the font was made for (the screen's at creation). Kit-wide type.
#pragma once

#include <string>

#include "ui/kit/color.h"
#include "ui/kit/geometry.h"
#include "ui/kit/screen.h"

namespace roundup::kit {

enum FontStyle : unsigned {
  kBold = 1,
  kItalic = 2,
  kUnderline = 4,
  kStrikeOut = 8,
};

namespace charsets {
inline constexpr int kAnsi = 0;
inline constexpr int kDefault = 1;
inline constexpr int kSymbol = 2;
inline constexpr int kRussian = 204;
}  // namespace charsets

struct Font {
  std::string name = "MS Sans Serif";
  int height = 11;  // character height in pixels (8 points at 96 dots per inch)
  int pixels_per_inch = Screen::PixelsPerInch();
  int char_set = charsets::kDefault;
  unsigned style = 0;
  Color color = kWindowText;

  // Points, rounded: height x 72 / dots per inch.
  int size() const { return MulDiv(height, 72, pixels_per_inch); }
  void SetSize(int points) { height = MulDiv(points, pixels_per_inch, 72); }
  bool bold() const { return (style & kBold) != 0; }
  void SetBold(bool on) { style = on ? (style | kBold) : (style & ~kBold); }

  friend bool operator==(const Font&, const Font&) = default;
};

// Shorthand for layouts: a font of `height` pixels with the given style.
inline Font MakeFont(std::string name, int height, unsigned style = 0, Color color = kWindowText) {
  Font f;
  f.name = std::move(name);
  f.height = height;
  f.style = style;
  f.color = color;
  return f;
}

}  // namespace roundup::kit
