/*
 * Packs one macro value in place into the print record's area; the typed writers differ only in
 * kind byte and source bytes, and all of them end in WriteTypedValue.
 */
#include "blank/typed_value.h"

#include <cstring>

namespace roundup {
namespace {
constexpr std::size_t kTypedHeader = 3;
}  // namespace

void WriteTypedValue(TypedValueArea* area, std::uint8_t kind, const void* bytes,
                     std::size_t size) {
  if (!area || !area->data || area->length < kTypedHeader) return;
  std::uint16_t room;
  std::memcpy(&room, area->data + 1, 2);
  std::size_t n = size;
  // With room 4, a 10-byte text and a 6-byte area, n drops to 4 and then to 3, because the header
  // takes 3 of the 6.
  if (n > room) n = room;
  if (n > area->length - kTypedHeader) n = area->length - kTypedHeader;
  area->data[0] = kind;
  if (n) std::memcpy(area->data + kTypedHeader, bytes, n);
  auto written = static_cast<std::uint16_t>(n);
  // The count overwrites the room, so a second write into the same area could hold no more than
  // the first one wrote.
  std::memcpy(area->data + 1, &written, 2);
}

void TypedText(TypedValueArea* area, const std::string& text) {
  WriteTypedValue(area, typed_kind::kText, text.data(), text.size());
}

void TypedInteger(TypedValueArea* area, std::int32_t value) {
  WriteTypedValue(area, typed_kind::kInteger, &value, sizeof value);
}

void TypedMoney(TypedValueArea* area, Money value) {
  WriteTypedValue(area, typed_kind::kMoney, &value, sizeof value);
}

void TypedDateTime(TypedValueArea* area, DateTime value) {
  WriteTypedValue(area, typed_kind::kDateTime, &value, sizeof value);
}

}  // namespace roundup
