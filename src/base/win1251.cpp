/*
 * Converts text at run time with the same tables the literals use, and changes letter case by byte
 * arithmetic, so the C locale plays no part. The case-blind comparison folds both sides to
 * capitals and compares them byte by byte.
 */
#include "base/win1251.h"

namespace roundup {

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // DecodeUtf8 moves i on by at least one byte even on bad input, so the loop ends. Bad input
    // comes back as U+FFFD, which ByteOf refuses.
    char32_t cp = win1251_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    int b = win1251_detail::ByteOf(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    char32_t cp = win1251_detail::CodePointOf(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Byte 0xB9 is U+2116 and becomes E2 84 96. Byte 0x98 becomes U+FFFD, so converting it back
      // gives '?'.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

char UpperChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // Small Cyrillic letters fill 0xE0..0xFF, 32 above their capitals: 0xFF becomes 0xDF. The pair
  // below lies outside that run and is only 16 apart.
  if (b >= 0xE0) return static_cast<char>(b - 32);
  if (b == 0xB8) return static_cast<char>(0xA8);  // ё
  return c;
}

char LowerChar(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
  if (b == 0xA8) return static_cast<char>(0xB8);  // Ё
  return c;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerChar(c);
  return out;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

}  // namespace roundup
