// Deterministic text measurement for the headless screen, so that layout
// arithmetic (dialog sizes, fitted list widths, drawn phone lists) gives the
// same pixels on every machine. The model, for a font of height h pixels:
//   - every character is equally wide: (h + 1) / 2 pixels, one more in bold;
//   - a line is h + (h + 5) / 6 pixels high (the character height plus leading);
//   - a tab advances to the next multiple of the tab width (8 characters unless
//     a caller gives its own), measured from the start of the line;
//   - "\r\n", "\n" and "\r" each end a line; word wrapping breaks at blanks and
//     never inside a word, so a word wider than the limit sets the width.
// Anyone in the module may use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/font.h"
#include "ui/kit/geometry.h"

namespace roundup::kit {

int CharWidth(const Font& font);
int LineHeight(const Font& font);

// Width of one line of text (no line breaks expected; tabs expanded).
int TextWidth(const Font& font, std::string_view line, int tab_width = 0);

// The average width of the 52 Latin letters (integer division of their total
// width, as dialogs compute their base units) and the line height.
Size AverageLetterSize(const Font& font);

// Splits text into its lines, wrapping at blanks when max_width > 0.
std::vector<std::string> WrapText(const Font& font, std::string_view text, int max_width,
                                  int tab_width = 0);

// The size of the text's lines: the widest line by the number of lines.
Size MeasureText(const Font& font, std::string_view text, int max_width = 0, int tab_width = 0);

}  // namespace roundup::kit
