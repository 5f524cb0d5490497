// The talk of a conference as the host reports it: whether it may go on, its
// start, its checkpoints and its end. Each called party is charged on its own
// leg (its tariff record); the standard blank's single B-leg stays unused. A
// party whose leg cannot run is let go alone while the others talk on; the
// connection is released only when the payer's leg fails or no party's leg runs.
#include <memory>
#include <string>

#include "base/comma_list.h"
#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "standard/talk_codes.h"

namespace roundup {
namespace {

bool IsOpen(const tBlankTarService* service) {
  return service && service->ServiceState() >= service_state::kCreated &&
         service->ServiceState() <= service_state::kFinal;
}

void EndConnection(tRMTBlank& blank) {
  if (tRMTConn* conn = blank.GetConnection()) conn->End();
}

// A party whose leg cannot be charged leaves the talk.
void LetGo(tRMTCall* call) {
  if (call && !IsIncomingCall(call)) call->ReleaseLine();
}

}  // namespace

bool tConferenceMTF::CanContinueTalk() {
  tObjectHold hold(this);
  tRMTCall* a = GetCall('A');
  if (!a) return false;
  // A held leg is never replaced: only a party without one gets it opened.
  bool any_leg = false;
  const std::string letters = GetPartyLetters();
  for (std::size_t i = 1; i < letters.size() && hold.Alive(); ++i) {
    const char letter = letters[i];
    PartyTariff* record = party_tariffs_.Find(letter);
    if (!record || !GetCall(letter)) continue;
    if (record->Service || StartPartyService(letter)) any_leg = true;
  }
  if (!any_leg || !hold.Alive()) return false;
  if (!IsIncomingCall(a) && !ServiceA() && !StartServiceA()) return false;
  return GetMaxTalkDuration() >= GetTalkDuration();
}

void tConferenceMTF::RetariffTalk() {
  tRMTBlank::RetariffTalk();
  tObjectHold hold(this);
  tRMTCall* a = GetCall('A');
  bool ok = a && (IsIncomingCall(a) || ServiceA());
  const DateTime x = TalkStartCandidate() > 0 ? TalkStartCandidate() : platform::Now();
  if (ok) {
    bool any_leg = false;
    const std::string letters = GetPartyLetters();
    for (std::size_t i = 1; i < letters.size(); ++i) {
      const char letter = letters[i];
      PartyTariff* record = party_tariffs_.Find(letter);
      const std::shared_ptr<tBlankTarService> leg = record ? record->Service : nullptr;
      tRMTCall* call = leg ? GetCall(letter) : nullptr;
      if (!call) continue;
      tObjectHold call_hold(call);
      const std::string text = GetPartyServicesText(letter);
      bool leg_ok = true;
      if (leg->ServiceState() == service_state::kCreated)
        leg_ok = leg->Start(call->GetChannel(), 0, x, CommaItem(GetPartyPhone(letter), 0), text,
                            false);
      if (record->Duration > 0 || !text.empty())
        leg_ok = leg_ok && leg->Recalculate(record->Duration, false, text, 0, true);
      record->EndCode = kEndCodeTalkStarted;
      if (leg_ok)
        any_leg = true;
      else if (call_hold.Alive())
        LetGo(call);
    }
    ok = any_leg;
  }
  if (const std::shared_ptr<tBlankTarService> leg_a = ServiceAShared(); ok && leg_a) {
    const std::int32_t talk = GetTalkDuration();
    if (leg_a->ServiceState() == service_state::kCreated)
      ok = leg_a->Start(GetChannelA(), 0, x, GetDialNumberA(), {}, false);
    if (talk > 0) ok = ok && leg_a->Recalculate(talk, false, {}, 0, true);
    SetEndCodeA(kEndCodeTalkStarted);
  }
  if (!hold.Alive()) return;
  if (ok) {
    SetTalkStartCandidate(x);
    SetNumberA(GetTarNumberA());
    SetNumberB(GetTarNumberB());
    if (!(GetTalkStart() > 0)) SetTalkStart(x);
  } else {
    EndConnection(*this);
  }
}

void tConferenceMTF::TalkCheckpoint(std::uint8_t flag) {
  tRMTBlank::TalkCheckpoint(flag);
  if (flag != 1) return;
  tObjectHold hold(this);
  bool any_leg = false;
  for (std::int32_t k = 1; k < PartyTariffs::kCount && hold.Alive(); ++k)
    if (party_tariffs_.At(k)->Service && RepricePartyLeg(k, true)) any_leg = true;
  if (!hold.Alive()) return;
  if (const std::shared_ptr<tBlankTarService> leg_a = ServiceAShared())
    leg_a->Recalculate(GetTalkDuration(), false, {}, 0, true);
  if (!any_leg && hold.Alive()) EndConnection(*this);
}

bool tConferenceMTF::RepricePartyLeg(std::int32_t k, bool forced) {
  PartyTariff* record = party_tariffs_.At(k);
  const std::shared_ptr<tBlankTarService> leg = record ? record->Service : nullptr;
  if (!leg) return false;
  const char letter = IndexLetter(k);
  // A negative allowance is the server's word that the money is spent.
  if (leg->Recalculate(record->Duration, false, GetPartyServicesText(letter), 0, forced) &&
      leg->AllowedSeconds() >= 0)
    return true;
  // A party whose call has already ended (phase 0) has nothing left to let go.
  if (tRMTCall* call = GetCall(letter)) {
    tObjectHold call_hold(call);
    if (call->GetPhase() != 0 && call_hold.Alive()) LetGo(call);
  }
  return false;
}

void tConferenceMTF::TalkEnded(std::int32_t kind, std::uint8_t value) {
  tRMTBlank::TalkEnded(kind, value);
  tObjectHold hold(this);
  SetTalkEnd(platform::Now());
  if (kind != kTalkEndedQuietly) UpdateServices();
  for (PartyTariff& record : party_tariffs_)
    if (record.Service && record.Service->ServiceState() == service_state::kStarted)
      record.EndCode = kEndCodeTalkEnded;
  if (ServiceA() && ServiceA()->ServiceState() == service_state::kStarted)
    SetEndCodeA(kEndCodeTalkEnded);
  if (kind == kTalkEndedByHost && GetMaxDuration() == GetTalkDuration()) kind = kTalkEndedAtLimit;
  if (hold.Alive()) FinishCalls(kind, value);
}

void tConferenceMTF::FinishCalls(std::int32_t kind, std::uint8_t) {
  const std::string letters = GetPartyLetters();
  if (kind == kTalkEndedByHost) {
    for (char letter : letters)
      if (tRMTCall* call = GetCall(letter)) call->SetState(kCallStateTalkEnded);
  } else if (kind == kTalkEndedAtLimit) {
    if (tRMTCall* a = GetCall('A')) a->SetState(kCallStateLimitReached);
    for (std::size_t i = 1; i < letters.size(); ++i) LetGo(GetCall(letters[i]));
  }
}

bool tConferenceMTF::IsReadyToConnect() {
  if (!tRMTBlank::IsReadyToConnect()) return false;
  tObjectHold hold(this);
  tRMTCall* a = GetCall('A');
  if (!a) return false;
  const tBlankTarService* leg_a = ServiceA();
  bool any_party = false;
  const std::string letters = GetPartyLetters();
  for (std::size_t i = 1; i < letters.size(); ++i) {
    const PartyTariff* record = party_tariffs_.Find(letters[i]);
    if (!record || !GetCall(letters[i])) continue;
    const tBlankTarService* leg = record->Service.get();
    if (!IsOpen(leg)) return false;
    if (leg_a && leg_a->ServiceState() != leg->ServiceState() && GetTalkDuration() != 0)
      return false;
    any_party = true;
  }
  if (!any_party) return false;
  return leg_a ? true : IsIncomingCall(a);
}

}  // namespace roundup
