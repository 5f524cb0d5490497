// Offered items: the services and service notes the tariff server offers for a
// blank kind, each a short name with one packed 32-bit value (flags, priority,
// code) read from the server's entry. Built by the tariff session; read by the
// blanks and windows that classify and pick items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace roundup {

namespace offer_flag {
inline constexpr std::uint32_t kAt = 1;     // "@"
inline constexpr std::uint32_t kCaret = 2;  // "^"
inline constexpr std::uint32_t kTilde = 4;  // "~"
}  // namespace offer_flag

struct OfferedItem {
  std::string name;      // short name, up to 12 characters
  std::uint32_t value = 0;

  std::uint32_t Flags() const { return value & 0xFFu; }
  std::uint32_t Priority() const { return (value >> 8) & 0xFFu; }
  std::uint32_t Code() const { return value >> 16; }
  bool operator==(const OfferedItem&) const = default;
};
using OfferedItemList = std::vector<OfferedItem>;

// Bits 0-7 flags, 8-15 priority, 16-31 the code. The description's leading marks
// decide flags and priority: "!" followed by digits gives the priority (low 8
// bits, 0 without digits) and no flags; otherwise each leading "@", "^" or "~"
// sets its flag. Blanks and control characters around the description don't count.
std::uint32_t PackOfferedValue(std::uint16_t code, std::string_view description);

}  // namespace roundup
