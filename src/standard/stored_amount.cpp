/*
 * Converts amounts between a count of ten-thousandths and stored text, using integers in both
 * directions. Writing splits the magnitude into units and decimals; reading gathers both digit by
 * digit, rounds, and applies the sign last.
 */
#include "standard/stored_amount.h"

#include <cstdlib>

#include "ui/trim_text.h"

namespace roundup {
namespace {
// Whole units an amount may hold without overflowing its ten-thousandths.
constexpr std::int64_t kMaxUnits = 900'000'000'000'000;
}  // namespace

std::string WriteStoredAmount(std::int64_t ten_thousandths) {
  // Integer arithmetic only: the fifth decimal is always 0.
  const bool negative = ten_thousandths < 0;
  // Negating as unsigned also covers the lowest int64 value, whose positive counterpart does not
  // fit the signed type.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(ten_thousandths)
                                           : static_cast<std::uint64_t>(ten_thousandths);
  std::string fraction = std::to_string(magnitude % 10000);
  // Leading zeros hold the decimal places: 10050 leaves 50, padded to 0050, and gives 1.00500.
  fraction.insert(0, 4 - fraction.size(), '0');
  return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction + "0";
}

std::optional<std::int64_t> ReadStoredAmount(std::string_view text) {
  text = TrimText(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t units = 0;
  std::size_t i = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    units = units * 10 + (text[i] - '0');
    digits = true;
    // Checked after each digit, so neither the next multiplication by ten nor the scaling by 10000
    // below can overflow.
    if (units > kMaxUnits) return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    int places = 0;
    bool round_up = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++places) {
      digits = true;
      if (places < 4) fraction = fraction * 10 + (text[i] - '0');
      if (places == 4) round_up = text[i] >= '5';
    }
    for (; places < 4; ++places) fraction *= 10;
    // May reach 10000, which carries into the units: 0.99995 becomes 9999 + 1, that is 1.0000.
    if (round_up) ++fraction;
  }
  // A lone sign or point fails for want of digits; ".5" and "5." pass.
  if (!digits || i != text.size()) return std::nullopt;
  const std::int64_t value = units * 10000 + fraction;
  return negative ? -value : value;
}

}  // namespace roundup
