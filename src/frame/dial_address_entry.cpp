/*
 * Builds fixed-layout dial entries and reads two of their texts back. MakeDialEntry starts from
 * the empty entry, so the channel of -1 and the zero bytes between fields carry over, then writes
 * the values, the flag and the texts at their offsets. Both readers go through Counted, which
 * turns a null entry into an empty string.
 */
#include "frame/dial_address_entry.h"

#include "base/record_view.h"

namespace roundup {

// Each text takes one length byte plus its width, so number at 12 with width 32 ends where the
// flag at 45 begins. A changed offset or width that makes fields overlap stops the build here.
static_assert(dial_entry::kNumber + 1 + dial_entry::kNumberWidth == dial_entry::kSpecial &&
              dial_entry::kDescription + 1 + dial_entry::kDescriptionWidth == dial_entry::kPlace &&
              dial_entry::kPlace + 1 + dial_entry::kPlaceWidth == dial_entry::kShortDescription &&
              dial_entry::kShortDescription + 1 + dial_entry::kShortDescriptionWidth ==
                  dial_entry::kName &&
              dial_entry::kName + 1 + dial_entry::kNameWidth <= kDialAddressEntrySize);

DialAddressEntry EmptyDialEntry() {
  DialAddressEntry entry{};
  RecordView r(entry.data(), entry.size());
  r.SetI32(dial_entry::kChannel, -1);
  r.SetI32(dial_entry::kValue1, -2);
  r.SetI32(dial_entry::kValue2, -2);
  return entry;
}

DialAddressEntry MakeDialEntry(const DialEntryFields& f) {
  namespace e = dial_entry;
  DialAddressEntry entry = EmptyDialEntry();
  RecordView r(entry.data(), entry.size());
  r.SetI32(e::kValue1, f.value1);
  r.SetI32(e::kValue2, f.value2);
  r.SetCountedText(e::kNumber, e::kNumberWidth, f.number);
  r.SetU8(e::kSpecial, f.special ? 1 : 0);
  r.SetCountedText(e::kDescription, e::kDescriptionWidth, f.description);
  r.SetCountedText(e::kPlace, e::kPlaceWidth, f.place);
  r.SetCountedText(e::kShortDescription, e::kShortDescriptionWidth, f.short_description);
  r.SetCountedText(e::kName, e::kNameWidth, f.name);
  return entry;
}

namespace {
std::string Counted(const std::uint8_t* entry, std::size_t offset, std::size_t width) {
  if (!entry) return {};
  // The cast only fits the pointer type RecordView takes; nothing is written here. The entry must
  // span kDialAddressEntrySize bytes, as its real length isn't checked.
  return RecordView(const_cast<std::uint8_t*>(entry), kDialAddressEntrySize)
      .CountedText(offset, width);
}
}  // namespace

std::string DialEntryNumber(const std::uint8_t* entry) {
  return Counted(entry, dial_entry::kNumber, dial_entry::kNumberWidth);
}

std::string DialEntryDescription(const std::uint8_t* entry) {
  return Counted(entry, dial_entry::kDescription, dial_entry::kDescriptionWidth);
}

}  // namespace roundup
