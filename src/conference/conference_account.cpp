// The payer of a conference: its phone, the authorisation of its account through
// the credit session, and the alert marks of the calling subscriber's phones.
#include <string>

#include "base/comma_list.h"
#include "conference/conference_mtf.h"
#include "frame/object_hold.h"
#include "platform/clock.h"
#include "services/credit_tar_session.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {
// The phone information code of a phone whose account must not pay.
constexpr std::int32_t kAlertPhoneInfo = 1;
}  // namespace

bool tConferenceMTF::FailsAccountTest(const std::string& phone) {
  std::string first, second, third;
  TranslateNumber(phone, first, second, third);
  if (second.empty()) return true;
  return FindPhoneInfo(second) == kAlertPhoneInfo;
}

void tConferenceMTF::SetCliPhone(const std::string& phone) {
  const std::string trimmed(TrimText(phone));
  if (trimmed.empty() && cli_phone_.empty()) return;
  tObjectHold hold(this);
  // Once the order was postponed with its account open, the payer stays.
  if (!(GetAccountBound() && GetTarState() != account_state::kNone)) {
    cli_phone_ = trimmed;
    if (AccountChanged()) ClearTariffCache();
    if (OpenTarSession(false)) {
      if (!hold.Alive()) return;
      cli_phone_alert_ = FailsAccountTest(cli_phone_);
    } else if (!cli_phone_.empty()) {
      if (!hold.Alive()) return;
      SetInfoText(GetLastMessage());
      ShowMessage(GetInfoText());
    } else {
      SetInfoText({});
    }
    if (!hold.Alive()) return;
  }
  RefreshWindow();
}

bool tConferenceMTF::AccountChanged() {
  try {
    const tCreditBlankTarSession* session = CreditSession();
    // Unchanged only while an authorisation for exactly this payer is held.
    return !session || session->AuthNumber().empty() || session->AuthNumber() != cli_phone_;
  } catch (...) {
    return true;
  }
}

bool tConferenceMTF::AuthorizeAccount(bool view_only, std::int32_t* error) {
  if (error) *error = 0;
  // An order is often created before the operator has typed the payer: there is
  // no account to look up, and nothing to tell the operator about.
  if (TrimText(cli_phone_).empty()) return false;
  std::string first, number, third;
  TranslateNumber(cli_phone_, first, number, third);
  tCreditBlankTarSession* session = CreditSession();
  if (!session) return false;
  std::int32_t status = 0;
  const bool ok = session->Authorize(number, view_only ? kAuthorizeViewOnly : 0,
                                     platform::Now(), kKindCode, &status);
  if (error) *error = ok ? 0 : status;
  if (!ok) return false;
  if (GetLocName().empty()) SetLocName(session->HolderName());
  return true;
}

void tConferenceMTF::SetLocPhones(const std::string& text) {
  tObjectHold hold(this);
  tCustomMTF5::SetLocPhones(text);
  if (!hold.Alive()) return;
  std::uint32_t alerts = 0;
  std::uint32_t bit = 1;
  for (const std::string& item : ReadCommaList(GetLocPhones())) {
    if (bit == 0) break;  // only the first 32 phones have a mark
    const std::string phone(TrimText(item));
    const bool alert = phone == cli_phone_ && GetTarState() != account_state::kNone
                           ? cli_phone_alert_
                           : FailsAccountTest(phone);
    if (!hold.Alive()) return;
    if (alert) alerts |= bit;
    bit <<= 1;
  }
  loc_phones_alerts_ = alerts;
  RefreshWindow();
}

void tConferenceMTF::AfterCreate(bool from_stored_data) {
  tObjectHold hold(this);
  tCustomMTF5::AfterCreate(from_stored_data);
  if (from_stored_data && hold.Alive()) SetLocPhones(GetLocPhones());
}

}  // namespace roundup
