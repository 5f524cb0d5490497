#include "services/directory_queries.h"

#include <algorithm>
#include <vector>

#include "base/comma_list.h"
#include "base/record_view.h"
#include "base/win1251.h"
#include "frame/host_channel.h"
#include "services/host_parameters.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

// Every text the host fills is an area of N characters and a zero (N + 1 bytes)
// followed by a 32-bit zero of the module's; the module writes that zero again
// after the answer, so a text without terminator ends inside its own area.
constexpr std::size_t kGuard = 4;

std::string HostText(RecordView& v, std::size_t offset, std::size_t chars) {
  v.SetI32(offset + chars + 1, 0);
  return v.ZText(offset, chars + 1);
}

void SetText(RecordView& v, std::size_t offset, std::size_t chars, std::string_view text) {
  v.SetFixedText(offset, chars + 1, text);
}

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A directory key: no account, the tariff group in the high half. A group of -1
// (none) travels as 15, its raw form, so that the pair never reads as "no key".
constexpr std::int32_t kNoKeyLow = -1;
std::int32_t GroupKeyHigh(std::int32_t tariff_group) { return tariff_group & 0x0F; }

std::int32_t Ask(std::int32_t code, std::vector<std::uint8_t>& rec, std::int32_t tariff_group) {
  return HostQuery(code, rec.data(), query::kNoLimit, kNoKeyLow, GroupKeyHigh(tariff_group),
                   nullptr);
}

// A list of entries inside a query record: room and count at `count_at`, the
// offset of the first entry beside it, entries that begin with their own size.
struct EntryList {
  std::size_t count_at;
  std::size_t offset_at;
  std::size_t first;
  std::size_t entry_size;
  std::size_t entries;  // how many the record holds
  std::int32_t room;    // how many the host is told it may answer

  constexpr std::size_t RecordSize() const { return first + entries * entry_size; }

  void Prepare(RecordView& q) const {
    q.SetI32(count_at, room);
    q.SetI32(offset_at, static_cast<std::int32_t>(first));
    for (std::size_t i = 0; i < entries; ++i)
      q.SetI32(first + i * entry_size, static_cast<std::int32_t>(entry_size));
  }

  // The entries the host answered, never more than the record holds.
  std::size_t Answered(const RecordView& q) const {
    std::int32_t count = q.I32(count_at);
    if (count <= 0) return 0;
    return std::min(static_cast<std::size_t>(count), entries);
  }

  RecordView Entry(const RecordView& q, std::size_t i) const {
    return q.Sub(first + i * entry_size, entry_size);
  }
};

std::vector<std::uint8_t> NewQuery(std::size_t size) {
  std::vector<std::uint8_t> rec(size, 0);
  ClearQuery(rec.data(), static_cast<std::uint32_t>(size));
  return rec;
}

// ---- Query 25: number forms ---------------------------------------------------
constexpr std::size_t kFormsRecordSize = 401;
constexpr std::size_t kFormsZone = 48;
constexpr std::size_t kFormsNumber = 56;
constexpr std::size_t kFormsPrefix = 125;
constexpr std::size_t kFormsSecond = 194;
constexpr std::size_t kFormsFirst = 263;
constexpr std::size_t kFormsThird = 332;
constexpr std::size_t kFormsWidth = 64;
static_assert(kFormsThird + kFormsWidth + 1 + kGuard == kFormsRecordSize);

// ---- Query 300: one code, or the codes of a place name ------------------------
constexpr std::size_t kPlaceKey = 48;   // code text or place name
constexpr std::size_t kPlaceMode = 181;  // 0: by code, 1: by name
constexpr std::size_t kCodeWidth = 16;
constexpr std::size_t kPlaceNameWidth = 128;
// Entry: code at +4, place names (a comma list) at +25.
constexpr std::size_t kEntryCode = 4;
constexpr std::size_t kEntryNames = 25;
// Code entries only: four special-number texts and two integers.
constexpr std::array<std::size_t, 4> kEntrySpecials = {158, 243, 328, 413};
constexpr std::size_t kSpecialWidth = 80;
constexpr std::size_t kEntryValue = 498;
constexpr std::size_t kEntryAttribute = 502;

constexpr EntryList kCodeEntries{185, 189, 193, 506, 1, 1};
constexpr EntryList kPlaceEntries{185, 189, 193, 158, 101, 100};
static_assert(kCodeEntries.RecordSize() == 699);
static_assert(kPlaceEntries.RecordSize() == 16151);

// ---- Queries 302 and 304: currencies and zones --------------------------------
constexpr std::size_t kNamedCode = 4;
constexpr std::size_t kNamedName = 8;
constexpr EntryList kCurrencyEntries{48, 52, 56, 45, 101, 100};
constexpr EntryList kZoneEntries{48, 52, 56, 269, 101, 100};
constexpr std::size_t kCurrencyNameWidth = 32;
constexpr std::size_t kZoneNameWidth = 256;
static_assert(kCurrencyEntries.RecordSize() == 4601);
static_assert(kZoneEntries.RecordSize() == 27225);

// ---- Query 303: phone information ---------------------------------------------
constexpr std::size_t kPhoneRecordSize = 226;
constexpr std::size_t kPhone = 48;
constexpr std::size_t kPhoneWidth = 64;
constexpr std::size_t kPhoneValue = 117;
constexpr std::size_t kPhoneText = 121;
constexpr std::size_t kPhoneTextWidth = 100;
static_assert(kPhoneText + kPhoneTextWidth + 1 + kGuard == kPhoneRecordSize);

// ---- Query 305: subscribers ---------------------------------------------------
constexpr std::size_t kSubscriberMode = 48;
constexpr std::size_t kSubscriberName = 52;
constexpr std::size_t kSubscriberNameWidth = 100;
constexpr EntryList kSubscriberEntries{466, 470, 474, 523, 101, 100};
static_assert(kSubscriberEntries.RecordSize() == 53297);
// Entry fields and their widths.
constexpr std::size_t kSubName = 4, kSubNameWidth = 100;
constexpr std::size_t kSubPhones = 109, kSubPhonesWidth = 64;
constexpr std::size_t kSubStreet = 283, kSubStreetWidth = 100;
constexpr std::size_t kSubHouse = 388, kSubHouseWidth = 10;
constexpr std::size_t kSubFlat = 403, kSubFlatWidth = 10;

// The same offsets as host authors read them in the public header.
static_assert(kFormsRecordSize == PT_NUMBER_FORMS_SIZE && kFormsZone == PT_NUMBER_FORMS_ZONE &&
              kFormsNumber == PT_NUMBER_FORMS_NUMBER && kFormsPrefix == PT_NUMBER_FORMS_PREFIX &&
              kFormsSecond == PT_NUMBER_FORMS_SECOND && kFormsFirst == PT_NUMBER_FORMS_FIRST &&
              kFormsThird == PT_NUMBER_FORMS_THIRD);
static_assert(kPlaceKey == PT_CODE_CODE && kPlaceKey == PT_PLACES_NAME &&
              kPlaceMode == PT_PLACES_BY_NAME && kEntryCode == PT_CODE_ENTRY_CODE &&
              kEntryNames == PT_CODE_ENTRY_PLACES && kEntrySpecials[0] == PT_CODE_ENTRY_SPECIAL1 &&
              kEntrySpecials[3] == PT_CODE_ENTRY_SPECIAL4 && kEntryValue == PT_CODE_ENTRY_VALUE &&
              kEntryAttribute == PT_CODE_ENTRY_ATTRIBUTE);
static_assert(kCodeEntries.count_at == PT_CODE_COUNT && kCodeEntries.offset_at == PT_CODE_FIRST &&
              kCodeEntries.first == PT_CODE_ENTRY && kCodeEntries.RecordSize() == PT_CODE_SIZE &&
              kPlaceEntries.first == PT_PLACES_ENTRIES &&
              kPlaceEntries.RecordSize() == PT_PLACES_SIZE &&
              kPlaceEntries.entry_size == PT_PLACE_ENTRY_SIZE);
static_assert(kCurrencyEntries.count_at == PT_CURRENCIES_COUNT &&
              kCurrencyEntries.first == PT_CURRENCIES_ENTRIES &&
              kCurrencyEntries.RecordSize() == PT_CURRENCIES_SIZE &&
              kZoneEntries.RecordSize() == PT_ZONES_SIZE && kNamedCode == PT_ZONE_ENTRY_CODE &&
              kNamedName == PT_ZONE_ENTRY_NAME && kNamedName == PT_CURRENCY_ENTRY_NAME);
static_assert(kPhoneRecordSize == PT_PHONE_INFO_SIZE && kPhone == PT_PHONE_INFO_PHONE &&
              kPhoneValue == PT_PHONE_INFO_VALUE && kPhoneText == PT_PHONE_INFO_TEXT);
static_assert(kSubscriberMode == PT_SUBSCRIBERS_ONE && kSubscriberName == PT_SUBSCRIBERS_NAME &&
              kSubscriberEntries.count_at == PT_SUBSCRIBERS_COUNT &&
              kSubscriberEntries.first == PT_SUBSCRIBERS_ENTRIES &&
              kSubscriberEntries.RecordSize() == PT_SUBSCRIBERS_SIZE && kSubName == PT_SUBSCRIBER_ENTRY_NAME &&
              kSubPhones == PT_SUBSCRIBER_ENTRY_PHONES && kSubStreet == PT_SUBSCRIBER_ENTRY_STREET &&
              kSubHouse == PT_SUBSCRIBER_ENTRY_HOUSE && kSubFlat == PT_SUBSCRIBER_ENTRY_FLAT);

// Place names as the host lists them: names separated by commas. A name may hold
// blanks ("НИЖНИЙ НОВГОРОД"), so only a comma ends it; blanks around a name are
// dropped, a name in double quotes (quotes inside doubled) is taken without them,
// and empty names are skipped.
std::vector<std::string> ReadPlaceNames(std::string_view text) {
  std::vector<std::string> names;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    std::string name;
    if (i < n && text[i] == '"') {
      for (++i; i < n; ++i) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            name += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        name += text[i];
      }
      while (i < n && text[i] != ',') ++i;
    } else {
      std::size_t comma = std::min(text.find(',', i), n);
      name = Trim(text.substr(i, comma - i));
      i = comma;
    }
    if (i < n) ++i;  // the comma
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

void LoadNamedCodes(std::int32_t code, const EntryList& layout, std::size_t name_width,
                    NamedCodeList& list) {
  list.clear();
  std::vector<std::uint8_t> rec = NewQuery(layout.RecordSize());
  RecordView q(rec.data(), rec.size());
  layout.Prepare(q);
  if (Ask(code, rec, 0) != 0) return;
  std::size_t answered = layout.Answered(q);
  for (std::size_t i = 0; i < answered; ++i) {
    RecordView e = layout.Entry(q, i);
    list.push_back({UpperCase(HostText(e, kNamedName, name_width)), e.I32(kNamedCode)});
  }
}

}  // namespace

NumberForms QueryNumberForms(std::int32_t zone, std::string_view number) {
  NumberForms forms{std::string(number), std::string(number), std::string(number)};
  if (number.empty()) return forms;
  std::vector<std::uint8_t> rec = NewQuery(kFormsRecordSize);
  RecordView q(rec.data(), rec.size());
  q.SetI32(kFormsZone, zone);
  SetText(q, kFormsNumber, kFormsWidth, number);
  if (Ask(PT_QUERY_TRANSLATE_NUMBER, rec, 0) != 0) return forms;
  std::string prefix = HostText(q, kFormsPrefix, kFormsWidth);
  if (prefix.empty() || !StartsWith(number, prefix)) return forms;
  std::string_view rest = number.substr(prefix.size());
  forms.first = HostText(q, kFormsFirst, kFormsWidth).append(rest);
  forms.second = HostText(q, kFormsSecond, kFormsWidth).append(rest);
  forms.third = HostText(q, kFormsThird, kFormsWidth).append(rest);
  return forms;
}

std::int32_t QueryCode(std::int32_t tariff_group, std::string_view code,
                       std::vector<std::string>& places, CodeAnswer& answer) {
  places.clear();
  std::vector<std::uint8_t> rec = NewQuery(kCodeEntries.RecordSize());
  RecordView q(rec.data(), rec.size());
  SetText(q, kPlaceKey, kCodeWidth, code);
  q.SetI32(kPlaceMode, 0);
  kCodeEntries.Prepare(q);
  std::int32_t result = Ask(PT_QUERY_CODES_AND_PLACES, rec, tariff_group);
  if (result != 0 || kCodeEntries.Answered(q) == 0) return result;
  RecordView e = kCodeEntries.Entry(q, 0);
  for (const std::string& part : ReadPlaceNames(HostText(e, kEntryNames, kPlaceNameWidth)))
    places.push_back(UpperCase(part));
  for (std::size_t i = 0; i < kEntrySpecials.size(); ++i)
    answer.special_numbers[i] = HostText(e, kEntrySpecials[i], kSpecialWidth);
  answer.attribute = e.I32(kEntryAttribute);
  answer.value = e.I32(kEntryValue);
  return 0;
}

std::int32_t QueryPlaces(std::int32_t tariff_group, std::string_view name,
                         std::vector<std::string>& lines) {
  lines.clear();
  std::vector<std::uint8_t> rec = NewQuery(kPlaceEntries.RecordSize());
  RecordView q(rec.data(), rec.size());
  SetText(q, kPlaceKey, kPlaceNameWidth, name);
  q.SetI32(kPlaceMode, 1);
  kPlaceEntries.Prepare(q);
  std::int32_t result = Ask(PT_QUERY_CODES_AND_PLACES, rec, tariff_group);
  if (result != 0) return result;
  std::size_t answered = kPlaceEntries.Answered(q);
  if (answered == 0) return 0;

  const std::string trunk_prefix = GetHostParamText(host_param::kTrunkPrefix, "8");
  const bool take_all = name.find('%') != std::string_view::npos;
  // The host finds names regardless of letter case; the names come back in upper
  // case, so the typed name is compared in upper case too.
  const std::string wanted = UpperCase(name);
  for (std::size_t i = 0; i < answered; ++i) {
    RecordView e = kPlaceEntries.Entry(q, i);
    std::string code = HostText(e, kEntryCode, kCodeWidth);
    if (StartsWith(code, trunk_prefix)) code.erase(0, trunk_prefix.size());
    std::vector<std::string> line{code};
    for (const std::string& item : ReadPlaceNames(HostText(e, kEntryNames, kPlaceNameWidth))) {
      std::string place = UpperCase(item);
      if (!take_all && !StartsWith(place, wanted)) continue;
      line.push_back(place);
      lines.push_back(WriteCommaList(line));
    }
  }
  return 0;
}

void LoadCurrencies(NamedCodeList& list) {
  LoadNamedCodes(PT_QUERY_CURRENCIES, kCurrencyEntries, kCurrencyNameWidth, list);
}

void LoadZones(NamedCodeList& list) {
  LoadNamedCodes(PT_QUERY_ZONES, kZoneEntries, kZoneNameWidth, list);
}

std::int32_t QueryPhoneInfo(std::string_view phone, std::string& text) {
  std::vector<std::uint8_t> rec = NewQuery(kPhoneRecordSize);
  RecordView q(rec.data(), rec.size());
  SetText(q, kPhone, kPhoneWidth, phone);
  if (Ask(PT_QUERY_PHONE_INFO, rec, 0) != 0) return -1;
  text = HostText(q, kPhoneText, kPhoneTextWidth);
  return q.I32(kPhoneValue);
}

std::int32_t QuerySubscribers(std::int32_t tariff_group, std::string_view name,
                              std::vector<std::string>& lines) {
  lines.clear();
  std::vector<std::uint8_t> rec = NewQuery(kSubscriberEntries.RecordSize());
  RecordView q(rec.data(), rec.size());
  q.SetI32(kSubscriberMode, 1);
  SetText(q, kSubscriberName, kSubscriberNameWidth, name);
  kSubscriberEntries.Prepare(q);
  std::int32_t result = Ask(PT_QUERY_SUBSCRIBERS, rec, tariff_group);
  if (result != 0) return result;
  std::size_t answered = kSubscriberEntries.Answered(q);
  for (std::size_t i = 0; i < answered; ++i) {
    RecordView e = kSubscriberEntries.Entry(q, i);
    std::string phones = Trim(HostText(e, kSubPhones, kSubPhonesWidth));
    if (phones.empty()) continue;
    std::string address = Trim(HostText(e, kSubStreet, kSubStreetWidth));
    std::string house = Trim(HostText(e, kSubHouse, kSubHouseWidth));
    if (!address.empty() && !house.empty()) address += " " + house;
    std::string flat = Trim(HostText(e, kSubFlat, kSubFlatWidth));
    if (!address.empty() && !flat.empty()) address += std::string(" кв. "_cp) + flat;
    lines.push_back(WriteCommaList({phones, HostText(e, kSubName, kSubNameWidth), address}));
  }
  return 0;
}

}  // namespace roundup
