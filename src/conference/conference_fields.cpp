// The conference blank's field store: the payer's keys "99.1" to "99.4", the
// alert mask "11", the party lines "p", "i", "n", "s" + index and the talk
// seconds "dur" + letter position, on top of the standard blank's keys.
#include <string>
#include <string_view>

#include "base/key_value_lines.h"
#include "conference/conference_mtf.h"
#include "conference/party_letters.h"

namespace roundup {
namespace {
namespace key {
constexpr std::string_view kCliPhone = "99.1";
constexpr std::string_view kCliPhoneSw = "99.2";
constexpr std::string_view kCliPhoneChanged = "99.3";
constexpr std::string_view kCliPhoneAlert = "99.4";
constexpr std::string_view kLocPhonesAlerts = "11";
constexpr std::string_view kDurationPrefix = "dur";
}  // namespace key

std::string DurationName(std::int32_t position) {
  return std::string(key::kDurationPrefix) + std::to_string(position);
}

// The alert mask is written as the unsigned value of its 32 bits. Older stores
// wrote it signed, so both readings of the 32-bit pattern are accepted; anything
// else is no mask.
std::uint32_t ReadAlertMask(const KeyValueLines& fields) {
  const std::int64_t value = fields.GetInteger64(key::kLocPhonesAlerts, 0);
  if (value < INT32_MIN || value > UINT32_MAX) return 0;
  return static_cast<std::uint32_t>(value);
}

// Copies the four lines of every party from `fields`, stopping at the first
// index without a phone.
void ReadParties(const KeyValueLines& fields, ConfPhoneList& parties) {
  char name[16];
  for (std::int32_t n = 0;; ++n) {
    if (fields.GetView(ConfPhoneList::LineName(ConfPhoneList::kPhone, n, name)).empty()) break;
    for (const char kind : ConfPhoneList::kKinds) {
      const std::string_view line = ConfPhoneList::LineName(kind, n, name);
      parties.Set(line, fields.GetView(line));
    }
  }
}

}  // namespace

void tConferenceMTF::WriteFields(KeyValueLines& fields) {
  tCustomMTF5::SaveFieldsTo(fields);
  fields.Set(key::kCliPhone, cli_phone_);
  fields.Set(key::kCliPhoneSw, cli_phone_sw_);
  fields.SetInteger(key::kCliPhoneChanged, cli_phone_changed_ ? 1 : 0);
  fields.SetInteger(key::kCliPhoneAlert, cli_phone_alert_ ? 1 : 0);
  fields.SetInteger(key::kLocPhonesAlerts, loc_phones_alerts_);
  conf_phones_.WriteTo(fields);
  for (std::int32_t k = 0; k < PartyTariffs::kCount; ++k) {
    const std::int32_t seconds = GetPartyTalkDuration(IndexLetter(k));
    if (seconds > 0) fields.SetInteger(DurationName(k), seconds);
  }
}

void tConferenceMTF::ReadFields(const KeyValueLines& fields) {
  tCustomMTF5::LoadFieldsFrom(fields);
  cli_phone_ = fields.Get(key::kCliPhone);
  cli_phone_sw_ = fields.Get(key::kCliPhoneSw);
  cli_phone_changed_ = fields.GetInteger(key::kCliPhoneChanged, 0) == 1;
  cli_phone_alert_ = fields.GetInteger(key::kCliPhoneAlert, 0) == 1;
  loc_phones_alerts_ = ReadAlertMask(fields);
  conf_phones_.Clear();
  ReadParties(fields, conf_phones_);
  for (std::int32_t k = 0; k < PartyTariffs::kCount; ++k) {
    const std::string name = DurationName(k);
    if (!fields.Get(name).empty())
      SetPartyTalkDuration(IndexLetter(k), fields.GetInteger(name, 0));
  }
}

}  // namespace roundup
