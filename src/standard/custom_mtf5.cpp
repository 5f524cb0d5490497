// The standard blank's creation and destruction, its plain and derived
// accessors, the normalising setters and the ordered duration.
#include "standard/custom_mtf5.h"

#include <algorithm>

#include "base/comma_list.h"
#include "base/format.h"
#include "base/win1251.h"
#include "frame/module_log.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/tariff_query.h"

namespace roundup {

const std::array<std::string, kSpecialListCount>& SpecialNumberLabels() {
  static const std::array<std::string, kSpecialListCount> labels = {
      std::string("(ВРМ"_cp), std::string("(СПР"_cp), std::string("(ТЕХ"_cp),
      std::string("(НАЧ"_cp)};
  return labels;
}

tCustomMTF5::tCustomMTF5(HostHandle host_handle, HostHandle session_handle,
                         std::int32_t key_high, std::int32_t key_low)
    : tRMTBlank(host_handle, session_handle, key_high, key_low),
      created_with_key_(!(key_high == -1 && key_low == -1)) {
  // Without a tariff key these stay null, so later uses test them first, as SetOrderedDuration and
  // GetCurrencyName do.
  if (created_with_key_) {
    offered_items_ = std::make_unique<OfferedItemList>();
    currencies_ = std::make_unique<NamedCodeList>();
    zones_ = std::make_unique<NamedCodeList>();
    tariff_cache_ = std::make_unique<TariffCache>();
  }
  number_cache_ = std::make_unique<NumberCache>();
  phone_info_cache_ = std::make_unique<PhoneInfoCache>();
}

void tCustomMTF5::CompleteCreation() {
  tRMTBlank::CompleteCreation();
  tar_session_ = CreateTarSession();
  info_template_ = LoadInfoTemplate();
}

std::unique_ptr<tBlankTarSession> tCustomMTF5::CreateTarSession() {
  return std::make_unique<tBlankTarSession>(*this);
}

void tCustomMTF5::DropHeldServices() noexcept {
  // A service still held here was never closed: the server keeps it open, and
  // nothing can be asked of the host any more. Free it and say which leg it was.
  for (auto* slot : {&service_a_, &service_b_}) {
    if (!*slot) continue;
    // An exception leaving this noexcept function would end the program, so a failed log line is
    // swallowed and the slot is freed all the same.
    try {
      LogMessage(Format("Бланк освобожден с незакрытой тарификацией стороны %s"_cp,
                        {slot == &service_a_ ? "A" : "B"}));
    } catch (...) {
    }
    slot->reset();
  }
}

tCustomMTF5::~tCustomMTF5() {
  // Services go first and the tariff session last, whatever order the members are declared in.
  DropHeldServices();
  auto free_quietly = [](auto& owned) noexcept {
    try {
      owned.reset();
    } catch (...) {
    }
  };
  free_quietly(offered_items_);
  free_quietly(number_cache_);
  free_quietly(phone_info_cache_);
  free_quietly(tariff_cache_);
  free_quietly(currencies_);
  free_quietly(zones_);
  try {
    info_values_.Clear();
  } catch (...) {
  }
  free_quietly(tar_session_);
}

// ---- Normalising setters ----------------------------------------------------

void tCustomMTF5::SetDestPhones(const std::string& text) {
  std::string list = NormalizeCommaList(text);
  // The difference needs the old list, so it is taken before the new one replaces it.
  added_dest_phones_ = CommaExcept(dest_phones_, list);
  dest_phones_ = std::move(list);
}

void tCustomMTF5::SetLocPhones(const std::string& text) {
  std::string list = NormalizeCommaList(text);
  const std::string old_first = CommaItem(loc_phones_, 0);
  added_loc_phones_ = CommaExcept(loc_phones_, list);
  loc_phones_ = std::move(list);
  const std::string new_first = CommaItem(loc_phones_, 0);
  // The tariff caller follows the first local phone only while no call A is attached; a change
  // further down the list does not touch it.
  if (new_first != old_first && !GetCall('A')) SetTarCaller(new_first);
  RefreshWindow();
}

// ---- Derived getters --------------------------------------------------------

namespace {
std::string NameOf(const NamedCodeList* list, std::int32_t code) {
  if (!list) return {};
  for (const NamedCode& entry : *list)
    if (entry.code == code) return entry.name;
  return {};
}
}  // namespace

std::string tCustomMTF5::FindCurrencyName(std::int32_t code) const {
  return NameOf(currencies_.get(), code);
}

std::string tCustomMTF5::FindZoneName(std::int32_t id) const { return NameOf(zones_.get(), id); }

std::string tCustomMTF5::GetCurrencyName() {
  // A loaded list wins over the stored name: a code it lacks gives an empty name, which overwrites
  // the old one. With no list the stored name is returned.
  if (currencies_ && !currencies_->empty()) currency_name_ = FindCurrencyName(currency_code_);
  return currency_name_;
}

std::int32_t tCustomMTF5::GetZoneId() {
  // A blank with a key asks the host each time and remembers the answer; one without keeps the id
  // it has.
  if (!KeyOf(*this).IsNone()) zone_id_ = GetHostZoneId();
  return zone_id_;
}

std::string tCustomMTF5::GetZoneName() {
  if (zones_ && !zones_->empty()) zone_name_ = FindZoneName(GetZoneId());
  return zone_name_;
}

std::int32_t tCustomMTF5::GetBlankCode() {
  // The category goes into the bits from 16 up and the prior service value is added to it:
  // category 2 and value 5 give 131077. A category of 0 or less adds nothing. Unsigned arithmetic
  // keeps an overflow defined.
  const std::int32_t category_bits =
      category_ > 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(category_) << 16) : 0;
  blank_code_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(category_bits) +
                                          static_cast<std::uint32_t>(prior_serv_value_));
  return blank_code_;
}

void tCustomMTF5::SetBlankCode(std::int32_t value) { blank_code_ = value; }

std::int32_t tCustomMTF5::GetHostFlags() {
  // Bit 0 of the service flags settles the answer as 1 without asking the base.
  if (serv_flags_value_ & 1) return 1;
  return tRMTBlank::GetHostFlags();
}

// ---- Durations ----------------------------------------------------------------

void tCustomMTF5::SetOrderedDuration(std::int32_t value) {
  // Emptied before the longest talk is asked, so that no earlier cached answer can set the limit.
  if (tariff_cache_) tariff_cache_->Clear();
  const std::int32_t longest = GetMaxDuration();
  std::int32_t d = value;
  const std::int32_t current = GetOrderedDuration();
  // A positive request below the time already talked keeps the current value.
  if (d > 0 && d < GetTalkDuration() && current >= 0) d = current;
  // The cap comes last, so it also binds a kept value. With 120 seconds talked, 300 ordered and a
  // longest talk of 200, a request for 60 first becomes 300, then 200. A longest talk of 0 or less
  // sets no cap, and a request of -1 passes unchanged.
  if (longest > 0 && longest < d) d = longest;
  tRMTBlank::SetOrderedDuration(d);
}

std::int32_t tCustomMTF5::GetMaxTalkDuration() {
  const std::int32_t longest = GetMaxDuration();
  const std::int32_t ordered = GetOrderedDuration();
  // An order of 180 seconds under a longest talk of 600 gives 180; an ordered duration of 0 or
  // less does not count.
  if (ordered > 0 && longest > ordered) return ordered;
  return longest;
}

void tCustomMTF5::ClearTalkData() {
  const DateTime now = platform::Now();
  // An order time already past moves up to now; a later one is kept.
  if (now > GetOrderedTime()) SetOrderedTime(now);
  serv_notes_.clear();
  number_a_.clear();
  number_b_.clear();
  talk_start_ = talk_end_ = 0;
  talk_duration_ = 0;
  order_sum_ = sum_a_ = sum_b_ = 0;
  account_bound_ = 0;
}

void tCustomMTF5::LoadCurrencyAndZoneLists() {
  if (currencies_) LoadCurrencies(*currencies_);
  if (zones_) LoadZones(*zones_);
}

// ---- Buffer transfer ----------------------------------------------------------

bool tCustomMTF5::SaveToBuffer(char* buffer, std::int32_t& length, ResultCode* result) {
  return SaveFieldsToBuffer(buffer, length, result);
}

bool tCustomMTF5::LoadFromBuffer(const char* data, std::int32_t length, ResultCode* result) {
  return LoadFieldsFromBuffer(data, length, result);
}

}  // namespace roundup
