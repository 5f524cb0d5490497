// Charging the called parties' services when the order is archived or annulled:
// on each party's own leg, or, for a party without a leg, as a cost of the
// services alone. Every party is tried even when another one fails.
#include <memory>
#include <string>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/tariff_errors.h"

namespace roundup {
namespace {

// No account could be opened to charge a party. The server's reason stays when
// it gave one; without a payer nothing was asked, and the blank says why.
void RefuseWithoutAccount(std::string& last_message) {
  if (last_message.empty()) last_message = std::string("Бланк не авторизован!"_cp);
}

}  // namespace

std::int32_t tConferenceMTF::PartyChannel(char letter) {
  tRMTCall* call = GetCall(letter);
  return call ? call->GetChannel() : -1;
}

bool tConferenceMTF::ChargePartyOnLeg(char letter) {
  PartyTariff* record = party_tariffs_.Find(letter);
  // A party beyond the tariff records can be neither charged nor timed.
  if (!record) return true;
  const std::string text = GetPartyServicesText(letter);
  if (const std::shared_ptr<tBlankTarService> held = record->Service;
      held && held->IsRunning() && held->LastServices() == text) {
    // Done only when that recalculation went through and left the account
    // something: a refused charge must not pass when the command is repeated.
    if (held->LastOk() && held->AllowedSeconds() >= 0) return true;
  }
  // Never answered, nothing talked, nothing ordered: nothing to charge.
  if (!record->Service && record->Duration <= 0 && text.empty()) return true;
  // Its services were charged alone already (an annul whose pass without legs
  // failed for another party): charging them on a leg would take them twice.
  if (!record->Service && record->Duration <= 0 &&
      charged_alone_[LetterIndex(letter)] == text)
    return true;
  if (GetTarState() != account_state::kActive) {
    OpenTarSession(true);
    if (GetTarState() != account_state::kActive) {
      RefuseWithoutAccount(last_message_);
      return false;
    }
  }
  const std::string phone = CommaItem(GetPartyPhone(letter), 0);
  const std::int32_t channel = PartyChannel(letter);
  if (!record->Service) {
    record->Service = CreateTarService({}, phone, false, channel, text);
    record->EndCode = 0;
  }
  const std::shared_ptr<tBlankTarService> leg = record->Service;
  if (!leg) return false;
  bool recalculated = false;
  if (leg->ServiceState() == service_state::kCreated) {
    if (leg->Start(channel, 0, platform::Now(), phone, text, true))
      recalculated = leg->Recalculate(record->Duration, true, text, 0, true);
  } else if (leg->IsRunning()) {
    recalculated = leg->Recalculate(record->Duration, true, text, 0, true);
  }
  if (!recalculated) {
    last_message_ = SessionErrorText();
    return false;
  }
  last_message_.clear();
  if (leg->AllowedSeconds() < 0) {
    last_message_ = std::string("Недостаточно денег для оплаты услуг!"_cp);
    return false;
  }
  return true;
}

bool tConferenceMTF::ChargeServicesOnB() {
  tObjectHold hold(this);
  bool result = true;
  for (std::int32_t n = 0; n < GetPartyCount(); ++n)
    result = ChargePartyOnLeg(IndexLetter(n + 1)) && result;
  if (hold.Alive() && IsShownInWindow()) ShowLastMessage();
  return result;
}

bool tConferenceMTF::ChargePartyAlone(char letter) {
  PartyTariff* record = party_tariffs_.Find(letter);
  if (!record) return true;
  // A party with a leg is charged on it, not here.
  if (record->Service) return false;
  const std::string text = GetPartyServicesText(letter);
  if (text.empty()) return true;
  if (GetTarState() == account_state::kNone) OpenTarSession(false);
  tBlankTarSession* session = TarSession();
  if (GetTarState() == account_state::kNone || !session) {
    RefuseWithoutAccount(last_message_);
    return false;
  }
  std::int32_t status = tariff_status::kOk;
  const Money cost =
      session->AskServicesCost(TarServiceKind(), text, platform::Now(),
                               CommaItem(GetPartyPhone(letter), 0), tariff_leg::kPartyB, -1,
                               &status);
  // A question that failed is a failure, not a cost of 0: the order must not be
  // closed uncharged while the tariff server is away.
  if (status == tariff_status::kOk && cost >= 0) {
    record->Money += cost;
    charged_alone_[LetterIndex(letter)] = text;
    return true;
  }
  last_message_ = SessionErrorText();
  if (last_message_.empty()) last_message_ = TariffErrorText(GetTarGroup(), status);
  return false;
}

bool tConferenceMTF::ChargeServicesAlone() {
  tObjectHold hold(this);
  bool result = true;
  for (std::int32_t n = 0; n < GetPartyCount(); ++n)
    result = ChargePartyAlone(IndexLetter(n + 1)) && result;
  if (hold.Alive() && IsShownInWindow()) ShowLastMessage();
  return result;
}

}  // namespace roundup
