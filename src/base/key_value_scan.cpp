#include "base/key_value_scan.h"

#include <cstring>

#include "base/win1251.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace roundup::key_value {
namespace {

// Letter case folded as SameTextIgnoringCase compares.
struct FoldTable {
  unsigned char upper[256];
  FoldTable() {
    for (int i = 0; i < 256; ++i)
      upper[i] = static_cast<unsigned char>(UpperChar(static_cast<char>(i)));
  }
};
const FoldTable& Fold() {
  static const FoldTable table;
  return table;
}

std::uint64_t MixName(std::uint64_t h) {
  // Names differ in their last characters ("H.1", "H.2", ...): mixed so that
  // the high bits spread them.
  h ^= h >> 32;
  h *= 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

// True when one of the 8 bytes of `w` is CR or LF.
bool HasBreak8(std::uint64_t w) {
  auto has_zero = [](std::uint64_t v) {
    return (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
  };
  return (has_zero(w ^ 0x0D0D0D0D0D0D0D0Dull) | has_zero(w ^ 0x0A0A0A0A0A0A0A0Aull)) != 0;
}

#if defined(__SSE2__)
// Bit j set when byte j of the 16 at `p` is CR or LF.
unsigned BreakMask16(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
  return static_cast<unsigned>(_mm_movemask_epi8(breaks));
}
#endif

}  // namespace

std::uint64_t NameHash(std::string_view name) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  // Letter case is the 0x20 bit of ASCII letters: a name of ASCII alone is hashed
  // eight bytes at a time with that bit cleared (of every byte: what it merges
  // besides letters only makes names share a hash). Upper case keeps a byte on its
  // side of 0x80, so names of the same letters take the same way.
  constexpr std::uint64_t kNoCase = 0xDFDFDFDFDFDFDFDFull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  const char* p = name.data();
  const std::size_t n = name.size();
  std::uint64_t h = 1469598103934665603ull ^ n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & kHighBits) break;
    h = (h ^ (w & kNoCase)) * kPrime;
  }
  if (i + 8 > n) {
    std::uint64_t w = 0;
    for (std::size_t j = i; j < n; ++j)
      w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[j])) << (8 * (j - i));
    if (!(w & kHighBits)) return MixName(i < n ? (h ^ (w & kNoCase)) * kPrime : h);
  }
  // Other letters are folded one by one, as SameName compares them.
  const FoldTable& fold = Fold();
  h = 1469598103934665603ull;
  for (char c : name) {
    h ^= fold.upper[static_cast<unsigned char>(c)];
    h *= kPrime;
  }
  return MixName(h);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const FoldTable& fold = Fold();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] &&
        fold.upper[static_cast<unsigned char>(a[i])] != fold.upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

bool IsCanonicalIndex(std::string_view digits) {
  if (digits.empty() || digits.size() > 18) return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

// The first CR or LF at or after `i`, or `size`.
std::size_t LineEnd(const char* data, std::size_t i, std::size_t size) {
#if defined(__SSE2__)
  if (size >= 16) {
    for (; i + 16 <= size; i += 16)
      if (const unsigned mask = BreakMask16(data + i)) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    if (i >= size) return size;
    // The last bytes, read as the 16 that end the text.
    const std::size_t at = size - 16;
    const unsigned mask = BreakMask16(data + at) >> (i - at);
    return mask ? i + static_cast<std::size_t>(__builtin_ctz(mask)) : size;
  }
#endif
  for (std::uint64_t w; i + 8 <= size; i += 8) {
    std::memcpy(&w, data + i, 8);
    if (HasBreak8(w)) break;
  }
  while (i < size && data[i] != '\r' && data[i] != '\n') ++i;
  return i;
}

// Every line break in [from, end of out) as a blank.
void CleanFrom(std::string& out, std::size_t from) {
  char* p = out.data();
  const std::size_t size = out.size();
  for (std::size_t i = LineEnd(p, from, size); i < size; i = LineEnd(p, i + 1, size)) p[i] = ' ';
}

bool HasLineBreak(std::string_view s) { return LineEnd(s.data(), 0, s.size()) != s.size(); }

// Appends `s` with every line break as a blank. `s` is searched where it stands:
// bytes just written read back slowly.
void AppendClean(std::string& out, std::string_view s) {
  const std::size_t from = out.size();
  out.append(s);
  if (HasLineBreak(s)) CleanFrom(out, from);
}

// Where the first "=" of `s` stands, or npos.
std::size_t FirstEquals(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '=') return i;
  return std::string_view::npos;
}

}  // namespace roundup::key_value
