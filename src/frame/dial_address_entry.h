// One entry of a dial address list as the host reads it: the fields a blank
// fills for each number it offers a party. Building an entry cuts every text to
// its width; reading one clamps every length byte to its width, so a damaged
// entry never reads past its field. Anyone in the module may use it.
#pragma once

#include <cstdint>
#include <string>

#include "frame/rmt_call.h"

namespace roundup {

namespace dial_entry {
inline constexpr std::size_t kChannel = 0;         // int32
inline constexpr std::size_t kValue1 = 4;          // int32
inline constexpr std::size_t kValue2 = 8;          // int32
inline constexpr std::size_t kNumber = 12;         // counted text
inline constexpr std::size_t kNumberWidth = 32;
inline constexpr std::size_t kSpecial = 45;        // byte
inline constexpr std::size_t kDescription = 46;    // counted text
inline constexpr std::size_t kDescriptionWidth = 100;
inline constexpr std::size_t kPlace = 147;         // counted text
inline constexpr std::size_t kPlaceWidth = 50;
inline constexpr std::size_t kShortDescription = 198;  // counted text
inline constexpr std::size_t kShortDescriptionWidth = 50;
inline constexpr std::size_t kName = 249;          // counted text
inline constexpr std::size_t kNameWidth = 50;
}  // namespace dial_entry

struct DialEntryFields {
  std::int32_t value1 = -2;
  std::int32_t value2 = -2;
  std::string number;
  bool special = false;
  std::string description;
  std::string place;
  std::string short_description;
  std::string name;
};

// The empty entry: channel -1, the two values -2, every other byte 0.
DialAddressEntry EmptyDialEntry();
// An entry with the given fields, every text cut to its width.
DialAddressEntry MakeDialEntry(const DialEntryFields& fields);
// The texts of an entry, each length byte clamped to its field's width.
std::string DialEntryNumber(const std::uint8_t* entry);
std::string DialEntryDescription(const std::uint8_t* entry);

}  // namespace roundup
