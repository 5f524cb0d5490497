/*
 * Prepares Windows-1251 text for drawing as UTF-8. Symbol-charset Wingdings text is looked up byte
 * by byte in a small table of Unicode characters; bytes without an entry, and all other text, go
 * through Cp1251ToUtf8.
 */
#include "ui/kit/symbol_glyphs.h"

#include "base/win1251.h"

namespace roundup::kit {
namespace {

struct SymbolGlyph {
  unsigned char code;
  const char* utf8;
};

constexpr SymbolGlyph kWingdings[] = {
    {0xF1, "\u21E7"}, {0xF5, "\u2B01"}, {0xF6, "\u2B02"}, {0xF7, "\u2B03"},
    {0xFD, "\u2612"}, {'4', "\u25A4"},  {0xFC, "\u2713"}, {0xFB, "\u2717"},
    {0xFE, "\u2611"},
};

bool IsWingdings(std::string_view face) { return SameTextIgnoringCase(face, "Wingdings"); }

}  // namespace

std::string DrawableText(std::string_view face, bool symbol_charset, std::string_view text) {
  if (!symbol_charset || !IsWingdings(face)) return Cp1251ToUtf8(text);
  std::string out;
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    const char* glyph = nullptr;
    for (const SymbolGlyph& g : kWingdings)
      if (g.code == code) glyph = g.utf8;
    // Converting one byte alone works because Windows-1251 uses a single byte per character.
    out += glyph ? std::string(glyph) : Cp1251ToUtf8(std::string_view(&ch, 1));
  }
  return out;
}

}  // namespace roundup::kit
