/*
 * Stamps a record's size into its first four bytes, ignoring null.
 */
#include "frame/message_record.h"

#include <cstring>

namespace roundup {

void InitRecord(void* record, std::uint32_t size) {
  if (record) std::memcpy(record, &size, sizeof size);
}

}  // namespace roundup
