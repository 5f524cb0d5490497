/*
 * Converts a typed duration to seconds by cutting the text at its two marks and reading each piece
 * as a number.
 */
#include "ui/parse_min_sec.h"

#include <limits>
#include <optional>

#include "base/win1251.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// A trimmed part: empty is 0; otherwise an optional sign and decimal digits.
std::optional<std::int64_t> ReadPart(std::string_view text) {
  text = TrimText(text);
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign without digits is an error, unlike an empty part.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps the value small enough that the next multiplication cannot
    // overflow, however long the input.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

std::int32_t ParseMinSec(std::string_view text) {
  const std::string_view minute_mark = "м."_cp;
  const std::string_view second_mark = "с."_cp;
  const std::size_t m = text.find(minute_mark);
  if (m == std::string_view::npos) return -1;
  const std::optional<std::int64_t> minutes = ReadPart(text.substr(0, m));
  // The second mark is sought only behind the first, so "30с.5м." fails; text after the second
  // mark is ignored.
  const std::string_view rest = text.substr(m + minute_mark.size());
  const std::size_t s = rest.find(second_mark);
  const std::optional<std::int64_t> seconds =
      s == std::string_view::npos ? std::nullopt : ReadPart(rest.substr(0, s));
  if (!minutes || !seconds || *minutes < 0 || *seconds < 0) return -1;
  // "5м.30с." gives 5 * 60 + 30 = 330. The sum is made in 64 bits, so it can be compared before it
  // is narrowed.
  const std::int64_t total = *minutes * 60 + *seconds;
  if (total > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<std::int32_t>(total);
}

}  // namespace roundup
