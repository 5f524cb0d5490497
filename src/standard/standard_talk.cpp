// The standard blank through the talk: dialling the parties, the forced redial
// of a newly added phone, the start of the talk's tariffing, the recalculation
// on the host's timer and at its checkpoints, and the end of the talk.
#include <memory>
#include <string>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "frame/dial_address_entry.h"
#include "frame/dial_address_list.h"
#include "frame/module_log.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/host_parameters.h"
#include "standard/custom_mtf5.h"
#include "standard/talk_codes.h"

namespace roundup {
namespace {

// A running service is recalculated on the timer only with a period above this.
constexpr std::int32_t kShortestTimerPeriod = 5;

// Seconds 1 .. period are the first period of a talk, and so on.
std::int32_t PeriodOf(std::int32_t seconds, std::int32_t period) { return (seconds - 1) / period; }

// Once per period of the service: when the talk has entered a period in which
// the service was not yet recalculated. With one timer tick a second this is
// the first second of each period; a tick the host missed does not lose the
// period's recalculation.
bool RecalculateOnTimer(const std::shared_ptr<tBlankTarService>& service, std::int32_t seconds,
                        const std::string& services) {
  if (!service || !service->IsRunning()) return false;
  const std::int32_t period = service->RecalcPeriod();
  if (period <= kShortestTimerPeriod || seconds < 1) return false;
  const std::int32_t last = service->LastSeconds();
  if (last >= 1 && PeriodOf(last, period) == PeriodOf(seconds, period)) return false;
  service->Recalculate(seconds, false, services, 0, false);
  return true;
}

void ForceDial(tRMTCall* call, bool& forced, const char* log_line) {
  if (!forced || !call || call->GetChannel() >= 0) return;
  LogMessage(log_line);
  forced = false;
  call->Dial(0);
}

void EndConnection(tRMTBlank& blank) {
  if (tRMTConn* conn = blank.GetConnection()) conn->End();
}

// A phone newly added to a party's list, when its call may connect and the
// party's dial list offers it: the call's line is let go, the phone becomes its
// dial address and the next timer tick dials it.
void RedialAddedPhone(tCustomMTF5& blank, char letter, std::string& added, bool& forced_dial) {
  const std::string phone = CommaItem(added, 0);
  if (phone.empty() || !blank.CanConnectParty(letter)) return;
  tRMTCall* call = blank.GetCall(letter);
  if (!call) return;
  const tRMTDialAddressList* list = blank.GetDialAddressList(letter);
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const std::uint8_t* found = list->Get(i);
    if (!found || DialEntryDescription(found) != phone) continue;
    DialAddressEntry entry;
    std::copy(found, found + kDialAddressEntrySize, entry.begin());
    added.clear();
    call->ReleaseLine();
    call->SetDialAddress(&entry);
    call->SendCommand18(0);
    forced_dial = true;
    return;
  }
}

}  // namespace

void tCustomMTF5::OnTimer() {
  tRMTBlank::OnTimer();
  tObjectHold hold(this);
  if (forced_dial_b_) ForceDial(GetCall('B'), forced_dial_b_, "Forced AutoDial B");
  if (forced_dial_a_) ForceDial(GetCall('A'), forced_dial_a_, "Forced AutoDial A");
  bool updated = false;
  if (const std::shared_ptr<tBlankTarService> b = service_b_;
      b && b->IsRunning() && RecalculateOnTimer(b, talk_duration_, GetAllServices()))
    updated = true;
  if (RecalculateOnTimer(service_a_, talk_duration_, {})) updated = true;
  if (!hold.Alive() || !IsShownInWindow()) return;
  if (!updated) {
    tRMTConn* conn = GetConnection();
    updated = conn && conn->GetState() == 1;
  }
  if (updated && IsShownInWindow()) RefreshTariffView();
}

void tCustomMTF5::PrepareDial() {
  tRMTBlank::PrepareDial();
  if (tRMTCall* a = GetCall('A')) {
    a->SetAutodial(-1);
    if (a->GetPhase() == 0) {
      a->SetAutodial(GetHostParam(host_param::kAutodialA, -1));
    } else if (!IsIncomingCall(a) && !service_a_) {
      StartServiceA();
    }
  }
  if (tRMTCall* b = GetCall('B')) {
    if (b->GetPhase() == 0) {
      b->SetAutodial(GetHostParam(host_param::kAutodialB, -1));
    } else if (!service_b_) {
      StartServiceB();
    }
  }
  dial_time_ = platform::Now();
  for (char letter : {'A', 'B'}) {
    tRMTCall* call = GetCall(letter);
    if (call && call->GetAutodial() >= 0) call->Dial(0);
  }
}

bool tCustomMTF5::CheckTimeLimit() {
  if (!tRMTBlank::CheckTimeLimit()) return false;
  RedialAddedPhone(*this, 'B', added_dest_phones_, forced_dial_b_);
  RedialAddedPhone(*this, 'A', added_loc_phones_, forced_dial_a_);
  return true;
}

void tCustomMTF5::ResetDial() {
  tRMTBlank::ResetDial();
  dial_time_ = 0;
}

void tCustomMTF5::ResyncTariff() {
  tRMTBlank::ResyncTariff();
  if (number_cache_) number_cache_->Clear();
  const std::int32_t state = GetState();
  if (state == blank_state::kPostponed || state == blank_state::kArchived ||
      state == blank_state::kAnnulled)
    return;
  if (GetOrderAmount() <= 0) {
    if (GetTarState() == account_state::kActive) {
      tRMTCall* a = GetCall('A');
      if (!a || a->GetPhase() == 0) OpenTarSession(false);
    }
    RefreshWindow();
  }
  dial_time_ = 0;
}

bool tCustomMTF5::CanContinueTalk() {
  if (!GetCall('B')) return false;
  if (!service_b_ && !StartServiceB()) return false;
  tRMTCall* a = GetCall('A');
  if (!a) return false;
  if (!IsIncomingCall(a) && !service_a_ && !StartServiceA()) return false;
  return GetMaxTalkDuration() >= talk_duration_;
}

void tCustomMTF5::RetariffTalk() {
  tRMTBlank::RetariffTalk();
  tRMTCall* call_b = GetCall('B');
  tRMTCall* call_a = call_b && service_b_ ? GetCall('A') : nullptr;
  bool ok = call_a && service_b_ && (IsIncomingCall(call_a) || service_a_);
  DateTime x = 0;
  if (ok) {
    x = talk_start_candidate_ > 0 ? talk_start_candidate_ : platform::Now();
    const std::string services = GetAllServices();
    if (const std::shared_ptr<tBlankTarService> b = service_b_) {
      if (b->ServiceState() == service_state::kCreated)
        ok = b->Start(GetChannelB(), 0, x, GetDialNumberB(), services, false);
      if (talk_duration_ > 0 || !services.empty())
        ok = ok && b->Recalculate(talk_duration_, false, services, 0, true);
    }
    end_code_b_ = kEndCodeTalkStarted;
  }
  if (ok && service_a_) {
    const std::shared_ptr<tBlankTarService> a = service_a_;
    if (a->ServiceState() == service_state::kCreated)
      ok = a->Start(GetChannelA(), 0, x, GetDialNumberA(), {}, false);
    if (talk_duration_ > 0) ok = ok && a->Recalculate(talk_duration_, false, {}, 0, true);
    end_code_a_ = kEndCodeTalkStarted;
  }
  if (ok) {
    talk_start_candidate_ = x;
    SetNumberA(GetTarNumberA());
    SetNumberB(GetTarNumberB());
    if (!(talk_start_ > 0)) talk_start_ = x;
  } else {
    EndConnection(*this);
  }
}

void tCustomMTF5::TalkCheckpoint(std::uint8_t flag) {
  tRMTBlank::TalkCheckpoint(flag);
  if (flag != 1) return;
  bool b_ok = false;
  if (const std::shared_ptr<tBlankTarService> b = service_b_)
    b_ok = b->Recalculate(talk_duration_, false, GetAllServices(), 0, true);
  if (const std::shared_ptr<tBlankTarService> a = service_a_)
    a->Recalculate(talk_duration_, false, {}, 0, true);
  if (!b_ok) EndConnection(*this);
}

void tCustomMTF5::TalkEnded(std::int32_t kind, std::uint8_t value) {
  tRMTBlank::TalkEnded(kind, value);
  talk_end_ = platform::Now();
  if (kind != kTalkEndedQuietly) UpdateServices();
  if (service_b_ && service_b_->ServiceState() == service_state::kStarted)
    end_code_b_ = kEndCodeTalkEnded;
  if (service_a_ && service_a_->ServiceState() == service_state::kStarted)
    end_code_a_ = kEndCodeTalkEnded;
  if (kind == kTalkEndedByHost && GetMaxDuration() == talk_duration_) kind = kTalkEndedAtLimit;
  FinishCalls(kind, value);
}

void tCustomMTF5::FinishCalls(std::int32_t kind, std::uint8_t) {
  if (kind == kTalkEndedByHost) {
    for (char letter : {'A', 'B'})
      if (tRMTCall* call = GetCall(letter)) call->SetState(kCallStateTalkEnded);
  } else if (kind == kTalkEndedAtLimit) {
    if (tRMTCall* a = GetCall('A')) a->SetState(kCallStateLimitReached);
    tRMTCall* b = GetCall('B');
    if (b && !IsIncomingCall(b)) b->ReleaseLine();
  }
}

}  // namespace roundup
