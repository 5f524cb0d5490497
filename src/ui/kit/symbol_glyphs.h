// The characters of symbol fonts that the windows use, as Unicode, for
// backends that have no such font. The table (Wingdings code → drawn as):
//   0xF1 ⇧ U+21E7   the session's own call          0xF5 ⬁ U+2B01  a party's call
//   0xF6 ⬂ U+2B02   connected                       0xF7 ⬃ U+2B03  session only
//   0xFD ☒ U+2612   annulled                        '4'  ▤ U+25A4  archived
//   0xFC ✓ U+2713,  0xFB ✗ U+2717,  0xFE ☑ U+2611   (check marks)
// Any other code is drawn as itself read in Windows-1251.
#pragma once

#include <string>
#include <string_view>

namespace roundup::kit {

// The UTF-8 text to draw for bytes of a font named `face` with the symbol
// character set; other fonts convert from Windows-1251.
std::string DrawableText(std::string_view face, bool symbol_charset, std::string_view text);

}  // namespace roundup::kit
