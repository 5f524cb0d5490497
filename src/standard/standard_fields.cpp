// The standard blank's field store: the keys of its own fields after the base's,
// their written forms, and the older keys that are read but never written.
#include <string>
#include <string_view>
#include <vector>

#include "base/key_value_lines.h"
#include "standard/custom_mtf5.h"
#include "standard/stored_amount.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {
namespace key {
// Turns the blank's members into keyed text and back. Saving lets tRMTBlank write its fields first
// and then adds the standard ones; loading goes the same way round and gives a default to fields
// whose key is absent. Several fields are written only when they hold something, so these defaults
// must agree with the values left out. The keys are the stored format itself: a changed key would
// leave the matching field of blanks already stored unread.
constexpr std::string_view kCategory = "4";
constexpr std::string_view kDestPlace = "5";
constexpr std::string_view kDestCode = "6";
constexpr std::string_view kDestPhones = "7";
constexpr std::string_view kDestName = "8";
constexpr std::string_view kDestAddress = "9";
constexpr std::string_view kLocPhones = "12";
constexpr std::string_view kLocName = "13";
constexpr std::string_view kServNotes = "15";
constexpr std::string_view kServices = "16";
// A list takes two keys, one for the count and one that begins the name of each line.
constexpr std::string_view kMessageCount = "17.Count";
constexpr std::string_view kMessageLine = "17.";
constexpr std::string_view kNumberA = "18";
constexpr std::string_view kNumberB = "19";
constexpr std::string_view kTalkStart = "20";
constexpr std::string_view kTalkEnd = "21";
constexpr std::string_view kTalkDuration = "22";
constexpr std::string_view kOrderSum = "23";
constexpr std::string_view kSumA = "24";
constexpr std::string_view kSumB = "25";
constexpr std::string_view kZoneId = "26";
constexpr std::string_view kZoneName = "27";
constexpr std::string_view kCodeAttribute = "30";
constexpr std::string_view kAccountBound = "99.0";
constexpr std::string_view kCurrencyCode = "99.-5";
constexpr std::string_view kCurrencyName = "99.-6";
constexpr std::string_view kOldInfoCount = "99.-7.Count";  // read only
constexpr std::string_view kOldInfoLine = "99.-7.";        // read only
constexpr std::string_view kInfoValuesCount = "F.Count";
constexpr std::string_view kInfoValuesLine = "F.";
constexpr std::string_view kPriorService = "61";
constexpr std::string_view kPriorServValue = "62";
constexpr std::string_view kServFlagsValue = "63";
constexpr std::string_view kOldPriorService = "PriorService";      // read only
constexpr std::string_view kOldPriorServValue = "PriorServValue";  // read only
constexpr std::string_view kOldServFlagsValue = "ServFlagsValue";  // read only
}  // namespace key

// Blanks around the text are dropped on saving only; loading takes most texts as stored.
void SetTrimmed(KeyValueLines& fields, std::string_view name, std::string_view value) {
  fields.Set(name, TrimText(value));
}

void SetAmount(KeyValueLines& fields, std::string_view name, Money value) {
  // Zero and negative amounts leave no key, and GetAmount reads a missing key as 0. A negative
  // amount therefore comes back as 0.
  if (value > 0) fields.Set(name, WriteStoredAmount(value));
}

Money GetAmount(const KeyValueLines& fields, std::string_view name) {
  // A missing or unreadable amount counts as 0 and does not fail the load.
  return ReadStoredAmount(fields.Get(name)).value_or(0);
}

// Lines of a multi-line text: CR LF, CR or LF end a line; a break at the very
// end starts no further line.
std::vector<std::string> SplitLines(std::string_view text) {
  // Empty lines in the middle are kept: "a", CR LF, CR LF, "b", LF gives the three lines "a", ""
  // and "b".
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise end an additional empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// Lines are joined with CR LF whatever separated them before, and no break follows the last one. A
// message typed as "a", LF, "b", LF thus returns from storage as "a", CR LF, "b".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// The first of two names that the text holds (the current one before the older).
std::string_view Present(const KeyValueLines& fields, std::string_view current,
                         std::string_view older) {
  // If neither name is there the older one is returned, and reading it gives the caller's default.
  return fields.Has(current) ? current : older;
}

}  // namespace

void tCustomMTF5::WriteFields(KeyValueLines& fields) { SaveFieldsTo(fields); }

void tCustomMTF5::SaveFieldsTo(KeyValueLines& fields) {
  tRMTBlank::SaveFieldsTo(fields);
  fields.SetInteger(key::kCategory, category_);
  SetTrimmed(fields, key::kDestPlace, dest_place_);
  SetTrimmed(fields, key::kDestCode, dest_code_);
  SetTrimmed(fields, key::kDestPhones, dest_phones_);
  SetTrimmed(fields, key::kDestName, dest_name_);
  SetTrimmed(fields, key::kDestAddress, dest_address_);
  SetTrimmed(fields, key::kLocPhones, loc_phones_);
  SetTrimmed(fields, key::kLocName, loc_name_);
  SetTrimmed(fields, key::kServNotes, serv_notes_);
  SetTrimmed(fields, key::kServices, services_);
  // Only the test is trimmed: a message of nothing but blanks is left out, while any other keeps
  // its inner and outer spacing.
  if (!TrimText(message_).empty())
    fields.SetList(key::kMessageCount, key::kMessageLine, SplitLines(message_));
  SetTrimmed(fields, key::kNumberA, number_a_);
  SetTrimmed(fields, key::kNumberB, number_b_);
  // Zero stands for no time, so it is not written; loading supplies the same 0.
  if (talk_start_ != 0) fields.SetDateTime(key::kTalkStart, talk_start_);
  if (talk_end_ != 0) fields.SetDateTime(key::kTalkEnd, talk_end_);
  if (talk_duration_ > 0) fields.SetInteger(key::kTalkDuration, talk_duration_);
  SetAmount(fields, key::kOrderSum, order_sum_);
  SetAmount(fields, key::kSumA, sum_a_);
  SetAmount(fields, key::kSumB, sum_b_);
  // The zone and the currency name are written through their getters, not from the members that
  // loading fills.
  fields.SetInteger(key::kZoneId, GetZoneId());
  // The stored name is tested first: a blank that never knew its zone's name
  // writes none, even when the list could name it now.
  if (!zone_name_.empty()) fields.Set(key::kZoneName, GetZoneName());
  fields.SetInteger(key::kCodeAttribute, code_attribute_);
  // The top bit is masked off and does not reach storage: 0x81 is written as 1.
  fields.SetInteger(key::kAccountBound, account_bound_ & 0x7F);
  fields.SetInteger(key::kCurrencyCode, currency_code_);
  fields.Set(key::kCurrencyName, GetCurrencyName());
  if (!info_values_.Empty())
    fields.SetList(key::kInfoValuesCount, key::kInfoValuesLine, info_values_.Lines());
  // Only the current keys are written, so a blank loaded from the older ones moves to the new
  // names at its next save.
  fields.Set(key::kPriorService, prior_service_);
  fields.SetInteger(key::kPriorServValue, prior_serv_value_);
  fields.SetInteger(key::kServFlagsValue, serv_flags_value_);
}

void tCustomMTF5::ReadFields(const KeyValueLines& fields) { LoadFieldsFrom(fields); }

void tCustomMTF5::LoadFieldsFrom(const KeyValueLines& fields) {
  tRMTBlank::LoadFieldsFrom(fields);
  category_ = fields.GetInteger(key::kCategory, 0);
  dest_place_ = fields.Get(key::kDestPlace);
  dest_code_ = fields.Get(key::kDestCode);
  dest_phones_ = fields.Get(key::kDestPhones);
  dest_name_ = fields.Get(key::kDestName);
  dest_address_ = fields.Get(key::kDestAddress);
  loc_phones_ = fields.Get(key::kLocPhones);
  loc_name_ = fields.Get(key::kLocName);
  serv_notes_ = fields.Get(key::kServNotes);
  services_ = fields.Get(key::kServices);
  message_ = JoinLines(fields.GetList(key::kMessageCount, key::kMessageLine));
  number_a_ = fields.Get(key::kNumberA);
  number_b_ = fields.Get(key::kNumberB);
  talk_start_ = fields.GetDateTime(key::kTalkStart, 0);
  talk_end_ = fields.GetDateTime(key::kTalkEnd, 0);
  talk_duration_ = fields.GetInteger(key::kTalkDuration, 0);
  order_sum_ = GetAmount(fields, key::kOrderSum);
  sum_a_ = GetAmount(fields, key::kSumA);
  sum_b_ = GetAmount(fields, key::kSumB);
  // A missing zone reads as -1, as a missing currency code does below, which keeps it apart from a
  // stored 0.
  zone_id_ = fields.GetInteger(key::kZoneId, -1);
  zone_name_ = fields.Get(key::kZoneName);
  code_attribute_ = fields.GetInteger(key::kCodeAttribute, 0);
  account_bound_ = static_cast<std::uint8_t>(fields.GetInteger(key::kAccountBound, 0));
  currency_code_ = fields.GetInteger(key::kCurrencyCode, -1);
  currency_name_ = std::string(TrimText(fields.Get(key::kCurrencyName)));
  // Read from the older keys and not written again by SaveFieldsTo, so this text is not carried
  // into the next save.
  stored_info_text_ = JoinLines(fields.GetList(key::kOldInfoCount, key::kOldInfoLine));
  // Cleared first because the loop only adds lines; a second load into the same blank would
  // otherwise mix both sets.
  info_values_.Clear();
  for (const std::string& line : fields.GetList(key::kInfoValuesCount, key::kInfoValuesLine))
    info_values_.AddLine(line);
  // Each of the three fields chooses its key separately, so a text holding a mixture of old and
  // new names is still read in full.
  prior_service_ = fields.Get(Present(fields, key::kPriorService, key::kOldPriorService));
  prior_serv_value_ =
      fields.GetInteger(Present(fields, key::kPriorServValue, key::kOldPriorServValue), 0);
  serv_flags_value_ =
      fields.GetInteger(Present(fields, key::kServFlagsValue, key::kOldServFlagsValue), 0);
}

}  // namespace roundup
