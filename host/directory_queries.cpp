// The host's directory, answering the directory queries: number forms (25),
// dialling codes and places by name (300), currencies (302), phone
// information (303), input zones (304) and subscribers by name (305).
#include <algorithm>

#include "base/win1251.h"
#include "host/emulator.h"
#include "host/query_layouts.h"

namespace roundup::host {
namespace {

// The detour through Windows-1251 is needed because UpperCase works on that encoding, while the
// model holds UTF-8.
std::string Upper(std::string_view utf8) {
  return Cp1251ToUtf8(UpperCase(Utf8ToCp1251(utf8)));
}

// An empty prefix fits every text; a text shorter than the prefix does not fit.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The longest fitting prefix wins: for 0044123 a rule for 004 beats one for 0, whatever their
// order. Between equal lengths the earlier rule stays. Zone -1 in a rule stands for any zone.
void NumberForms(QueryContext& c) {
  namespace f = qr::number_forms;
  c.NeedSize(f::kSize);
  std::int32_t zone = c.q.I32(f::kZone.offset);
  std::string number = WireContext::GetText(c.q, f::kNumber);
  const NumberFormRule* best = nullptr;
  for (const auto& rule : c.model.directory.number_forms) {
    if (rule.zone != -1 && rule.zone != zone) continue;
    if (!StartsWith(number, rule.prefix)) continue;
    if (!best || rule.prefix.size() > best->prefix.size()) best = &rule;
  }
  if (!best) {
    c.note = "no rule for the number: forms stay the number";
    return;  // success with an empty prefix
  }
  c.PutText(c.q, f::kPrefix, best->prefix);
  c.PutText(c.q, f::kFirst, best->first);
  c.PutText(c.q, f::kSecond, best->second);
  c.PutText(c.q, f::kThird, best->third);
}

std::string JoinPlaces(const std::vector<std::string>& places) {
  std::string out;
  for (const auto& p : places) out += (out.empty() ? "" : ",") + p;
  return out;
}

// Answers in one of two ways, chosen by the mode field: the single entry whose code equals the
// text, or the entries with a place whose name starts with it. Entries are written into the
// module's record from the offset it gives, up to the room it states.
void Codes(QueryContext& c) {
  namespace f = qr::codes;
  c.NeedSize(f::kCodeQuerySize);
  std::string text = WireContext::GetText(c.q, f::kText);
  bool by_name = c.q.I32(f::kMode.offset) != 0;
  std::int32_t room = c.q.I32(f::kCount.offset);
  std::int32_t first = c.q.I32(f::kFirst.offset);
  std::uint32_t entry_size = by_name ? f::kPlacesEntrySize : f::kEntrySize;
  // Both values become unsigned below, where a negative one would turn into a huge offset.
  if (room < 0 || first < 0) throw ProtocolViolation("negative room or entry offset");
  std::int32_t written = 0;
  auto put = [&](const DiallingCode& code) {
    std::size_t at = static_cast<std::size_t>(first) + static_cast<std::size_t>(written) * entry_size;
    // Refuses an entry when the stated room is used up or when the bytes would pass the end of the
    // record, so a room count that is too generous cannot cause a write outside it.
    if (written >= room || !c.q.Fits(at, entry_size)) return false;
    RecordBytes e(c.q.data() + at, entry_size);
    // Each entry begins with its own size.
    e.PutI32(0, static_cast<std::int32_t>(entry_size));
    c.PutText(e, f::kEntryCode, code.code);
    c.PutText(e, f::kEntryPlaces, JoinPlaces(code.places));
    // An entry of a search by name is laid out with kPlacesEntrySize and gets only the code and
    // the places.
    if (!by_name) {
      const Field* special[] = {&f::kEntrySpecial1, &f::kEntrySpecial2, &f::kEntrySpecial3,
                                &f::kEntrySpecial4};
      for (int i = 0; i < 4; ++i) c.PutText(e, *special[i], code.special[static_cast<std::size_t>(i)]);
      e.PutI32(f::kEntryValue.offset, code.value);
      e.PutI32(f::kEntryAttribute.offset, code.attribute);
    }
    ++written;
    return true;
  };
  if (!by_name) {
    for (const auto& code : c.model.directory.codes)
      if (code.code == text) {
        put(code);
        break;
      }
    // Also reached when the code was found but its entry did not fit.
    if (written == 0) {
      c.Fail(tariff_error::kNoTariff, 1);
      c.note = "unknown code " + text;
      return;
    }
  } else {
    std::string name = Upper(text);
    // A percent sign anywhere in the text selects all codes, even those without places. An empty
    // text fits any code that has at least one place.
    bool any = name.find('%') != std::string::npos;
    for (const auto& code : c.model.directory.codes) {
      bool match = any || std::any_of(code.places.begin(), code.places.end(), [&](const auto& p) {
                     return StartsWith(Upper(p), name);
                   });
      // Stops at the first entry that does not fit, so the answer is an unbroken run in directory
      // order.
      if (match && !put(code)) break;
    }
  }
  // The same field carries the room on the way in and the number of entries on the way out.
  c.q.PutI32(f::kCount.offset, c.EntryCount(written, room));
  c.note = std::to_string(written) + " entries";
}

// Lists of a code and a name: currencies (302) and zones (304).
void NamedList(QueryContext& c, const std::vector<NamedCode>& items, std::uint32_t size,
               std::uint32_t entry_size, const Field& name_field) {
  namespace f = qr::named_list;
  // Both lists share the count, offset and code fields; the caller supplies what differs, namely
  // the record size, the entry size and the name field.
  c.NeedSize(size);
  std::int32_t room = c.q.I32(f::kCount.offset);
  std::int32_t first = c.q.I32(f::kFirst.offset);
  if (room < 0 || first < 0) throw ProtocolViolation("negative room or entry offset");
  std::int32_t written = 0;
  for (const auto& item : items) {
    // Entries lie back to back: with first 100 and entries of 40 bytes, the third starts at 180.
    std::size_t at = static_cast<std::size_t>(first) + static_cast<std::size_t>(written) * entry_size;
    if (written >= room || !c.q.Fits(at, entry_size)) break;
    RecordBytes e(c.q.data() + at, entry_size);
    e.PutI32(0, static_cast<std::int32_t>(entry_size));
    e.PutI32(f::kEntryCode.offset, item.code);
    c.PutText(e, name_field, item.name);
    ++written;
  }
  c.q.PutI32(f::kCount.offset, c.EntryCount(written, room));
  c.note = std::to_string(written) + " entries";
}

void PhoneInformation(QueryContext& c) {
  namespace f = qr::phone_info;
  c.NeedSize(f::kSize);
  std::string phone = WireContext::GetText(c.q, f::kPhone);
  for (const auto& info : c.model.directory.phones) {
    // The number must match exactly, without prefixes or number forms; the first entry found
    // answers.
    if (info.phone != phone) continue;
    c.q.PutI32(f::kValue.offset, info.value);
    c.PutText(c.q, f::kText, info.text);
    return;
  }
  c.Fail(tariff_error::kAccountUnknown, 1);
  c.note = "nothing known of " + phone;
}

// Unlike the search for places, the name may stand anywhere within the subscriber's name, in
// either case. An empty name or a percent sign selects everyone.
void Subscribers(QueryContext& c) {
  namespace f = qr::subscribers;
  c.NeedSize(f::kSize);
  std::string name = Upper(WireContext::GetText(c.q, f::kName));
  std::int32_t room = c.q.I32(f::kCount.offset);
  std::int32_t first = c.q.I32(f::kFirst.offset);
  if (room < 0 || first < 0) throw ProtocolViolation("negative room or entry offset");
  bool any = name.empty() || name.find('%') != std::string::npos;
  std::int32_t written = 0;
  for (const auto& s : c.model.directory.subscribers) {
    if (!any && Upper(s.name).find(name) == std::string::npos) continue;
    std::size_t at =
        static_cast<std::size_t>(first) + static_cast<std::size_t>(written) * f::kEntrySize;
    // Tested after the name filter, so subscribers that do not match take up no room.
    if (written >= room || !c.q.Fits(at, f::kEntrySize)) break;
    RecordBytes e(c.q.data() + at, f::kEntrySize);
    e.PutI32(0, static_cast<std::int32_t>(f::kEntrySize));
    c.PutText(e, f::kEntryName, s.name);
    c.PutText(e, f::kEntryPhones, s.phones);
    c.PutText(e, f::kEntryStreet, s.street);
    c.PutText(e, f::kEntryHouse, s.house);
    c.PutText(e, f::kEntryFlat, s.flat);
    ++written;
  }
  c.q.PutI32(f::kCount.offset, c.EntryCount(written, room));
  c.note = std::to_string(written) + " subscribers";
}

}  // namespace

void AddDirectoryQueries(QueryTable& t) {
  t[PT_QUERY_TRANSLATE_NUMBER] = NumberForms;
  t[PT_QUERY_DIRECTORY_300] = Codes;
  t[PT_QUERY_DIRECTORY_302] = [](QueryContext& c) {
    NamedList(c, c.model.directory.currencies, qr::named_list::kCurrencySize,
              qr::named_list::kCurrencyEntrySize, qr::named_list::kCurrencyName);
  };
  t[PT_QUERY_DIRECTORY_303] = PhoneInformation;
  t[PT_QUERY_DIRECTORY_304] = [](QueryContext& c) {
    NamedList(c, c.model.directory.zones, qr::named_list::kZoneSize,
              qr::named_list::kZoneEntrySize, qr::named_list::kZoneName);
  };
  t[PT_QUERY_DIRECTORY_305] = Subscribers;
}

}  // namespace roundup::host
