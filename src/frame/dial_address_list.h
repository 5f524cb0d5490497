// The list of dial addresses a blank hands to the host for one party: an entry
// count and room for eleven 401-byte entries (4415 bytes, sent as they are),
// of which at most ten are ever used. Owned by the blank, one per party letter.
#pragma once

#include <array>
#include <cstdint>

#include "frame/rmt_call.h"

namespace roundup {

class tRMTDialAddressList {
 public:
  static constexpr std::size_t kEntryRoom = 11;
  static constexpr std::size_t kMaxEntries = 10;
  static constexpr std::size_t kDataSize = 4 + kEntryRoom * kDialAddressEntrySize;  // 4415

  void Clear();
  // Appends a copy of the entry; does nothing once ten entries are held.
  void Add(const DialAddressEntry& entry);
  std::int32_t Count() const;
  // The entry for 0 <= index < Count(), otherwise none.
  const std::uint8_t* Get(std::int32_t index) const;
  // The 4415 bytes as the host reads them.
  const std::array<std::uint8_t, kDataSize>& Data() const { return data_; }

 private:
  std::array<std::uint8_t, kDataSize> data_{};
};

}  // namespace roundup
