// A conference following the calls the host attaches to it: the payer taken
// over from call A, the dial of every party in letter order, the party legs
// opened when a call is answered and ended when it is released.
#include <string>

#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/channel_kinds.h"
#include "services/host_parameters.h"

namespace roundup {
namespace {

// The tariff times of a released call go to the leg that charged it.
void HandCallTimes(tRMTCall& call, const std::shared_ptr<tBlankTarService>& service) {
  if (!service) return;
  bool read = false;
  const CallTariffCounters counters = call.GetTariffCounters(&read);
  if (read) service->SetCallTimes(counters);
}

}  // namespace

void tConferenceMTF::CallAttached(tRMTCall* call) {
  tObjectHold hold(this);
  tObjectHold call_hold(call);
  tCustomMTF5::CallAttached(call);
  if (!call || !hold.Alive()) return;
  if (call->GetPartyLetter() == 'A' && hold.Alive() && GetCliPhone().empty()) {
    std::string number = TarSession() ? TarSession()->GetCallerNumber() : GetHostNumberA();
    if (!hold.Alive()) return;
    if (number.empty()) number = call->GetNumber();
    // A conference takes the payer's phone as its only calling phone only when
    // the host asks for it.
    if (hold.Alive() && GetHostParam(host_param::kTakeIncomingNumber, 0) == 1) {
      SetLocName({});
      SetLocPhones(number);
    }
    if (hold.Alive()) SetCliPhone(number);
  }
  if (hold.Alive()) RefreshWindow();
}

void tConferenceMTF::PrepareDial() {
  tRMTBlank::PrepareDial();
  tObjectHold hold(this);
  if (tRMTCall* a = GetCall('A')) {
    tObjectHold a_hold(a);
    a->SetAutodial(-1);
    if (a->GetPhase() == 0) {
      a->SetAutodial(GetHostParam(host_param::kAutodialA, -1));
    } else if (hold.Alive() && !IsIncomingCall(a) && !ServiceA()) {
      StartServiceA();
    }
  }
  if (!hold.Alive()) return;
  if (tRMTCall* b = GetCall('B')) {
    tObjectHold b_hold(b);
    if (b->GetPhase() == 0) {
      b->SetAutodial(GetHostParam(host_param::kAutodialB, -1));
    } else if (const PartyTariff* record = PartyTariffOf('B');
               hold.Alive() && record && !record->Service) {
      StartServiceB();
    }
  }
  if (!hold.Alive()) return;
  SetDialTime(platform::Now());
  if (tRMTCall* a = GetCall('A')) {
    tObjectHold a_hold(a);
    if (a->GetAutodial() >= 0) a->Dial(0);
  }
  if (!hold.Alive()) return;
  tRMTCall* b = GetCall('B');
  tObjectHold b_hold(b);
  if (!b || b->GetAutodial() < 0) return;
  // Party B's autodial value stands for every called party after it.
  b->Dial(0);
  for (char letter = NextLetter('B'); letter && hold.Alive(); letter = NextLetter(letter)) {
    tRMTCall* call = GetCall(letter);
    if (!call) break;
    call->Dial(0);
  }
}

// The payer's leg restarts on the talk duration of the order, the sum of the
// parties' seconds.
bool tConferenceMTF::AnswerPayer(tRMTCall& call, DateTime t) {
  tObjectHold hold(this);
  SetForcedDialA(false);
  const std::int32_t seconds = GetTalkDuration();
  CloseServiceA(seconds, {}, true);
  if (!hold.Alive()) return false;
  const std::string tar_number = GetTarNumberA();
  if (hold.Alive() && tar_number != GetHostNumberA() && hold.Alive()) SetTarCaller(tar_number);
  if (!hold.Alive() || !GetCall('A') || !hold.Alive() || !StartServiceA() || !hold.Alive())
    return false;
  if (seconds <= 0) return true;
  const std::shared_ptr<tBlankTarService> a = ServiceAShared();
  if (!a) return false;
  const std::int32_t channel = call.GetChannel();
  if (!hold.Alive() || !a->Start(channel, 0, t, GetDialNumberA(), {}, true) || !hold.Alive() ||
      !a->Recalculate(seconds, true, {}, 0, false) || !hold.Alive())
    return false;
  return GetMaxDuration() > 0;
}

bool tConferenceMTF::CallAnswered(tRMTCall* call) {
  tObjectHold hold(this);
  tObjectHold call_hold(call);
  if (!tRMTBlank::CallAnswered(call) || !call || !hold.Alive()) return false;
  const DateTime t = GetTarTime();
  const char letter = call->GetPartyLetter();
  if (!hold.Alive()) return false;
  if (letter == 'A') return AnswerPayer(*call, t);
  if (LetterIndex(letter) < 0) return true;
  // A party past the tariff records can be neither charged nor timed.
  PartyTariff* record = PartyTariffOf(letter);
  if (!record) return false;
  const std::string text = GetPartyServicesText(letter);
  ClosePartyService(record->Duration, text, letter, true);
  if (!hold.Alive() || !GetCall(letter) || !hold.Alive() || !StartPartyService(letter) ||
      !hold.Alive())
    return false;
  if (GetTalkDuration() <= 0) {
    SetDialTime(t);
    return GetPartyMaxDuration(nullptr, letter) > 0;
  }
  const std::shared_ptr<tBlankTarService> service = record->Service;
  if (!service) return false;
  const std::int32_t seconds = record->Duration;
  const std::string phone = GetPartyPhone(letter);
  const std::int32_t channel = call->GetChannel();
  if (!hold.Alive() || !service->Start(channel, 0, t, phone, text, true) || !hold.Alive() ||
      !service->Recalculate(seconds, true, text, 0, false) || !hold.Alive())
    return false;
  if (const std::shared_ptr<tBlankTarService> a = ServiceAShared();
      a && a->ServiceState() != service_state::kCreated &&
      (!a->Recalculate(seconds, true, {}, 0, true) || !hold.Alive()))
    return false;
  return GetPartyMaxDuration(nullptr, letter) > 0;
}

void tConferenceMTF::CallReleased(tRMTCall* call) {
  tObjectHold hold(this);
  tObjectHold call_hold(call);
  tRMTBlank::CallReleased(call);
  if (!call) return;
  const char letter = call->GetPartyLetter();
  const std::int32_t state = call->GetState();
  const std::uint8_t phase = call->GetPhase();
  if (!hold.Alive()) return;
  if (letter == 'A') {
    HandCallTimes(*call, ServiceAShared());
    // A leg finally priced at its answer (state 3) is stopped like a started
    // one: it must not run on after its call.
    if (const std::shared_ptr<tBlankTarService> a = ServiceAShared(); a && phase == 0 && hold.Alive()) {
      if (a->IsRunning()) {
        StopServiceA(state);
      } else if (a->ServiceState() == service_state::kCreated) {
        CloseServiceA(0, {}, true);
      }
    }
    if (!hold.Alive() || (state != call_state::kIdle && state != call_state::kReleased)) return;
    if (GetHostParam(host_param::kArchiveOnHangUpA, 0) == 1 && hold.Alive() && GetConnection() &&
        hold.Alive() && GetTalkDuration() > 0)
      Archive(false);
    // After the archive too: a line is never left held.
    if (!IsIncomingCall(call)) ApplyReleaseRule(*call, state, host_param::kReleaseRuleA);
    return;
  }
  // A called party's end is its own: the payer's leg and the other parties
  // talk on.
  if (PartyTariff* record = PartyTariffOf(letter)) {
    const std::shared_ptr<tBlankTarService> service = record->Service;
    HandCallTimes(*call, service);
    if (service && phase == 0 && hold.Alive()) {
      if (service->IsRunning()) {
        StopPartyService(state, letter);
      } else if (service->ServiceState() == service_state::kCreated) {
        ClosePartyService(0, {}, letter, true);
      }
    }
  }
  ApplyReleaseRule(*call, state, host_param::kReleaseRuleB);
}

}  // namespace roundup
