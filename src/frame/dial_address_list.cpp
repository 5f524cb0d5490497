/*
 * Keeps the entries in one flat byte block, an int32 count followed by the entries back to back,
 * and copies the count with memcpy in and out of it.
 */
#include "frame/dial_address_list.h"

#include <cstring>

namespace roundup {

// Only the count is reset; old entry bytes stay visible through Data().
void tRMTDialAddressList::Clear() { std::memset(data_.data(), 0, 4); }

std::int32_t tRMTDialAddressList::Count() const {
  std::int32_t count;
  std::memcpy(&count, data_.data(), sizeof count);
  return count;
}

void tRMTDialAddressList::Add(const DialAddressEntry& entry) {
  std::int32_t count = Count();
  if (count < 0 || count >= static_cast<std::int32_t>(kMaxEntries)) return;
  // Entry 2, for example, starts at 4 + 2 * 401 = 806.
  std::memcpy(data_.data() + 4 + count * kDialAddressEntrySize, entry.data(),
              kDialAddressEntrySize);
  ++count;
  std::memcpy(data_.data(), &count, sizeof count);
}

const std::uint8_t* tRMTDialAddressList::Get(std::int32_t index) const {
  if (index < 0 || index >= Count() || index >= static_cast<std::int32_t>(kMaxEntries))
    return nullptr;
  return data_.data() + 4 + index * kDialAddressEntrySize;
}

}  // namespace roundup
