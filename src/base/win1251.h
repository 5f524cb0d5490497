// Windows-1251 text: every text inside the module is a byte string in this code
// page, as on the wire and in stored blanks. Source files are UTF-8; a literal
// written "Конференц-связь"_cp is converted at compile time, so each text stands
// in the source exactly as the operator reads it. Anyone may use this header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace roundup {

namespace win1251_detail {

// Unicode code points of bytes 0x80..0xBF (0xC0..0xFF are U+0410..U+044F).
inline constexpr std::array<char32_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The byte of a code point, or -1 when the code page has none.
constexpr int ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  for (std::size_t i = 0; i < kHighTable.size(); ++i)
    if (kHighTable[i] == cp && cp != 0xFFFD) return static_cast<int>(0x80 + i);
  return -1;
}

constexpr char32_t CodePointOf(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHighTable[b - 0x80];
}

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid input yields U+FFFD.
constexpr char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) { ++i; return b0; }
  int extra = (b0 >= 0xF0) ? 3 : (b0 >= 0xE0) ? 2 : (b0 >= 0xC0) ? 1 : -1;
  if (extra < 0 || i + extra >= n) { ++i; return 0xFFFD; }
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <Utf8Literal S>
struct Converted {
  static constexpr std::size_t kInputLength = sizeof(S.text) - 1;
  static constexpr std::size_t Length() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < kInputLength;) {
      char32_t cp = DecodeUtf8(S.text, kInputLength, i);
      if (ByteOf(cp) < 0) throw "character outside Windows-1251";
      ++count;
    }
    return count;
  }
  static constexpr std::size_t kLength = Length();
  static constexpr std::array<char, kLength + 1> Make() {
    std::array<char, kLength + 1> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i < kInputLength;)
      out[o++] = static_cast<char>(ByteOf(DecodeUtf8(S.text, kInputLength, i)));
    out[o] = 0;
    return out;
  }
  static constexpr std::array<char, kLength + 1> kBytes = Make();
};

}  // namespace win1251_detail

inline namespace literals {
// "текст"_cp: the Windows-1251 bytes of a UTF-8 literal, zero-terminated storage.
// The bytes are made at compile time (a character outside the code page does not
// compile); the operator itself is not constexpr because clang 14 crashes on some
// initialisations from a constexpr one.
template <win1251_detail::Utf8Literal S>
inline std::string_view operator""_cp() {
  using C = win1251_detail::Converted<S>;
  return std::string_view(C::kBytes.data(), C::kLength);
}
}  // namespace literals

// Run-time conversions, for text that comes from outside (files, terminals).
// Characters that Windows-1251 lacks become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// Letter case of Windows-1251 text (Latin and Cyrillic, Ё/ё included).
char UpperChar(char c);
char LowerChar(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace roundup
