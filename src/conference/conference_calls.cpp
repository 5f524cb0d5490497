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
#include "services/host_parameters.h"

namespace roundup {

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

}  // namespace roundup
