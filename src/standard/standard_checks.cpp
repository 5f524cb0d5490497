// The standard blank's checks before a command: may a call be attached, may the
// order be served, postponed, annulled or duplicated, may its parties be
// connected. A refusal leaves its text in the last message.
#include <vector>

#include "base/comma_list.h"
#include "base/format.h"
#include "base/win1251.h"
#include "frame/dial_address_list.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/tariff_errors.h"
#include "services/tariff_query.h"
#include "standard/custom_mtf5.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// A connection in this state joins the parties.
constexpr std::int32_t kConnectionJoined = 1;

// Null counts as not open, which lets IsReadyToConnect pass b unchecked and read its state only
// after this has returned true.
bool IsOpenService(const tBlankTarService* service) {
  if (!service) return false;
  const std::uint8_t state = service->ServiceState();
  return state == service_state::kCreated || state == service_state::kStarted ||
         state == service_state::kFinal;
}

}  // namespace

bool tCustomMTF5::CanAttachCall(char letter) {
  if (!tRMTBlank::CanAttachCall(letter)) return false;
  // A party may take a new call only while its leg has cost nothing, both in the stored sum and in
  // the amount of the current service.
  if (letter == 'B') return GetSumB() == 0 && (!service_b_ || service_b_->Amount() == 0);
  if (letter == 'A') return GetSumA() == 0 && (!service_a_ || service_a_->Amount() == 0);
  return false;
}

bool tCustomMTF5::CanPostpone() {
  if (GetOrderAmount() != 0) {
    last_message_ = std::string("Нельзя ставить в очередь бланки с суммой!"_cp);
    return false;
  }
  if (GetTalkDuration() != 0) {
    last_message_ = std::string("Нельзя ставить в очередь бланки с разговором!"_cp);
    return false;
  }
  return true;
}

bool tCustomMTF5::CanExecute() {
  if (!tRMTBlank::CanExecute()) return false;
  // While the window fills its fields, a refusal says nothing.
  auto refuse = [this](const std::string& text) {
    if (!IsWindowFilling()) last_message_ = text;
    return false;
  };
  if (GetTarState() == account_state::kNone) {
    // A message already set, for instance by the base check, is kept because it says more than the
    // general text.
    if (!IsWindowFilling() && last_message_.empty())
      last_message_ = std::string("Бланк не авторизован!"_cp);
    return false;
  }
  const bool no_phones = TrimText(GetDestPhones()).empty();
  // Without phones the B list can consist of special numbers alone, so they are loaded before that
  // list is built. An order with a code but no phone can pass this way.
  if (no_phones) LoadSpecialNumbers();
  if (GetDestCode().empty() && no_phones)
    return refuse(std::string("Не введен код населенного пункта!"_cp));
  tRMTDialAddressList* list_b = GetDialAddressList('B');
  if (!list_b || list_b->Count() == 0)
    return refuse(std::string("Не введен телефон вызываемого абонента!"_cp));
  // A call already on the line stands in for a local phone number.
  tRMTCall* call_a = GetCall('A');
  if (GetLocPhones().empty() && !call_a)
    return refuse(std::string("Не введен телефон местного абонента!"_cp));
  const std::string number_b = GetTarNumberB();
  const std::string number_a = GetTarNumberA();
  // Prices are checked only when both tariff numbers are known; otherwise this step refuses
  // nothing.
  if (!number_b.empty() && !number_a.empty()) {
    Money cost_b, cost_ab;
    GetTalkCosts(GetOrderedDuration(), cost_b, cost_ab);
    static const std::string kNoTariff(
        "Номер \"%s\". Не настроены параметры тарификации!"_cp);
    // A negative cost means no tariff, while zero is a valid price. With cost_b 0 and cost_ab -1
    // the order is refused if A must still be dialled, but passes if A is already on the line.
    if (cost_b < 0) return refuse(Format(kNoTariff, {number_b}));
    if (!call_a && cost_ab < 0) return refuse(Format(kNoTariff, {number_a}));
  }
  // Each party must either have a call already or be free to be dialled.
  return (call_a || CanConnectParty('A')) && (GetCall('B') || CanConnectParty('B'));
}

bool tCustomMTF5::CanDuplicate() {
  if (GetTarState() == account_state::kNone) return false;
  tRMTConn* conn = GetConnection();
  return !(conn && conn->GetState() == kConnectionJoined);
}

bool tCustomMTF5::CanConnectParty(char letter) {
  if (!tRMTBlank::CanConnectParty(letter)) return false;
  if (letter == 'B') return GetSumB() == 0 && GetTalkDuration() <= 0;
  if (letter == 'A') return GetSumA() == 0 && GetTalkDuration() <= 0;
  return true;
}

bool tCustomMTF5::IsReadyToConnect() {
  if (!tRMTBlank::IsReadyToConnect()) return false;
  tRMTCall* call_a = GetCall('A');
  if (!call_a || !GetCall('B')) return false;
  const std::shared_ptr<tBlankTarService> a = service_a_;
  const std::shared_ptr<tBlankTarService> b = service_b_;
  // With a service on A, both services must be in the same state unless no talk has been counted.
  // A started and B created may connect at 0 seconds, but not at 30.
  if (a) {
    return IsOpenService(b.get()) &&
           (a->ServiceState() == b->ServiceState() || GetTalkDuration() == 0);
  }
  // With no service on A, only an incoming A call may be connected.
  return call_a->GetIncoming() != 0 && IsOpenService(b.get());
}

// The session's own text wins over the general text for the status. Without a session the result
// is empty, and the caller has to cope with that.
std::string tCustomMTF5::TariffFailureText(std::int32_t status) {
  std::string text = tar_session_ ? tar_session_->GetErrorText() : std::string();
  if (text.empty() && tar_session_) text = TariffErrorText(tar_session_->GetGroup(), status);
  return text;
}

bool tCustomMTF5::CheckAnnul(std::string& message) {
  message = last_message_;
  // Services are brought up to date first, so the duration and amount read below are current.
  UpdateServices();
  if (GetTalkDuration() > 0) {
    message = std::string("Нельзя аннулировать бланки с разговором!"_cp);
    return false;
  }
  // Amounts compare as kept (ten-thousandths): 0.30 is an amount.
  Money amount = GetOrderAmount();
  const std::shared_ptr<tBlankTarService> b = service_b_;
  // A zero amount is not taken at its word while B's service is absent or merely created: the
  // server is asked for the price, and a positive answer blocks the annulment further down.
  if (amount == 0 && (!b || b->ServiceState() == service_state::kCreated)) {
    if (GetTarState() == account_state::kNone) OpenTarSession(false);
    // Opening the session may have changed last_message_, so the copy is taken again, as it is
    // after the price query.
    message = last_message_;
    if (GetTarState() != account_state::kNone) {
      std::int32_t status = 0;
      amount = QueryCost(GetTalkDuration(), GetDialNumberB(), &status, tariff_leg::kPartyB,
                         GetAllServices(), -1, GetTarTime());
      message = last_message_;
      // A price the server could not tell is no licence to close the order
      // uncharged.
      if (status != 0) {
        message = TariffFailureText(status);
        return false;
      }
    }
  }
  if (amount > 0) {
    message = std::string("Нельзя аннулировать бланки с суммой!"_cp);
    return false;
  }
  std::vector<std::string> notes;
  // A note is demanded only if the note list offers any; with an empty list the order can be
  // annulled without one.
  if (GetServNotes().empty() && GetNoteList(&notes) > 0) {
    message = std::string("Нельзя аннулировать бланки без отметок!"_cp);
    return false;
  }
  return true;
}

}  // namespace roundup
