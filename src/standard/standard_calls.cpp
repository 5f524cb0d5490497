// The standard blank following the calls the host attaches to it: which calling
// number it takes over from a call, what becomes of the parties' tariff
// services when a call changes, is answered or released, and when a released
// call's line is let go.
#include <memory>
#include <string>
#include <vector>

#include "base/comma_list.h"
#include "frame/dial_address_list.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "frame/rmt_session.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/channel_kinds.h"
#include "services/host_parameters.h"
#include "standard/custom_mtf5.h"

namespace roundup {
namespace {

// Keeps the tariff services of parties A and B in step with the telephone calls. Each handler lets
// tRMTBlank act first, gives up on a null call, and then uses the call's party letter to choose
// between service_a_ and service_b_. An attached A call settles which number the tariff session
// takes as caller. An answer closes the old service and starts a new one, carrying over the
// seconds in talk_duration_, while release stops or closes services and detaching closes them.
// Only B's service is given the list of ordered services; A's gets an empty one.
bool InState(const std::shared_ptr<tBlankTarService>& service, std::uint8_t state) {
  return service && service->ServiceState() == state;
}

}  // namespace

void tCustomMTF5::CallAttached(tRMTCall* call) {
  tRMTBlank::CallAttached(call);
  if (!call) return;
  // Committing edits and talking to the tariff session can outlast the blank, so the hold is asked
  // before the window is refreshed at the end.
  tObjectHold hold(this);
  if (call->GetPartyLetter() == 'A') {
    // Edits still in the window are committed first, because loc_phones_ is read and rewritten
    // below.
    if (IsShownInWindow()) CommitWindowEdits();
    if (tRMTSession* session = GetSession()) session->ReportCall(call);
    const bool incoming = IsIncomingCall(call);
    std::string number;
    if (incoming) {
      // After this Find returns null for every number, so forms looked up before the new caller
      // was reported are not used again.
      if (number_cache_) number_cache_->Clear();
      if (tar_session_) {
        const std::int32_t channel = call->GetChannel();
        const std::string caller = call->GetCallerNumber();
        const DateTime time = call->GetCallTime();
        const std::string text = call->GetCallText();
        const std::int32_t value_a = call->GetValueA();
        const std::int32_t value_b = GetHostParam(host_param::kCallingPartyValueB, 0);
        const std::int32_t value_c = call->GetValueC();
        // Tested a second time in case the session was dropped while the values above were being
        // read.
        if (tar_session_) {
          tar_session_->TellCaller(channel, caller, time, text, value_a, value_b, value_c, 0);
          // The number comes back from the session, not straight from the call. With no session it
          // stays empty and the phone list is left alone.
          number = tar_session_->GetCallerNumber();
        }
      }
    } else {
      number = call->GetNumber();
      SetTarCaller(number);
    }
    // An incoming number is taken only when the host parameter is 1, which is also its default; an
    // outgoing one is taken regardless. A number already listed is not added twice.
    if (!number.empty() &&
        (GetHostParam(host_param::kTakeIncomingNumber, 1) == 1 || !incoming) &&
        CommaIndexOf(loc_phones_, number) < 0) {
      std::vector<std::string> phones = ReadCommaList(loc_phones_);
      // The number goes to the front because item 0 is what other handlers pass to SetTarCaller.
      // With "200,300" listed, an attached "100" gives "100,200,300".
      phones.insert(phones.begin(), number);
      SetLocPhones(WriteCommaList(phones));
      // The attached call's own number is not a phone the operator added: it
      // must not make the next time-limit check release the line and redial.
      added_loc_phones_ = CommaExcept(WriteCommaList({number}), added_loc_phones_);
    }
  }
  if (hold.Alive()) RefreshWindow();
}

void tCustomMTF5::CallDetached(tRMTCall* call) {
  tRMTBlank::CallDetached(call);
  if (!call) return;
  const char party = call->GetPartyLetter();
  if (party == 'A') {
    CloseServiceA(talk_duration_, {}, false);
    // Once an incoming call has gone and no connection remains, the tariff caller goes back from
    // that call's number to the first listed phone.
    if (!GetConnection() && IsIncomingCall(call)) SetTarCaller(CommaItem(loc_phones_, 0));
  } else if (party == 'B') {
    CloseServiceB(talk_duration_, GetAllServices(), false);
  }
}

void tCustomMTF5::CallStateChanged(tRMTCall* call, std::int32_t value) {
  tRMTBlank::CallStateChanged(call, value);
  if (!call) return;
  const char party = call->GetPartyLetter();
  if (party == 'A') {
    CloseServiceA(talk_duration_, {}, false);
    SetTarCaller(CommaItem(loc_phones_, 0));
  } else if (party == 'B') {
    CloseServiceB(talk_duration_, GetAllServices(), false);
  }
}

void tCustomMTF5::CallTariffChanged(tRMTCall* call) {
  tRMTBlank::CallTariffChanged(call);
  if (!call) return;
  const char party = call->GetPartyLetter();
  // The local pointer keeps the service alive while the counters are read. A letter other than A
  // or B gives null and ends the handler.
  std::shared_ptr<tBlankTarService> service = party == 'B'   ? service_b_
                                              : party == 'A' ? service_a_
                                                             : nullptr;
  if (!service) return;
  bool read = false;
  const CallTariffCounters counters = call->GetTariffCounters(&read);
  // Counters go to the service only if the call really delivered them, so a failed read does not
  // overwrite earlier times.
  if (read) service->SetCallTimes(counters);
}

void tCustomMTF5::CallReleased(tRMTCall* call) {
  tRMTBlank::CallReleased(call);
  if (!call) return;
  tObjectHold hold(this);
  const char party = call->GetPartyLetter();
  if (party != 'A' && party != 'B') return;
  // The last counters are fetched before the services are stopped below, so that stopping works
  // with the final call times.
  CallTariffChanged(call);
  const std::int32_t state = call->GetState();
  // Started services stop on both sides whichever party hung up, but a service that was only
  // created is closed just for the released party. If B hangs up while A's service is still
  // created, A's service stays.
  if (call->GetPhase() == 0) {
    if (InState(service_b_, service_state::kStarted)) {
      StopServiceB(state);
    } else if (party == 'B' && InState(service_b_, service_state::kCreated)) {
      CloseServiceB(0, {}, true);
    }
    if (InState(service_a_, service_state::kStarted)) {
      StopServiceA(state);
    } else if (party == 'A' && InState(service_a_, service_state::kCreated)) {
      CloseServiceA(0, {}, true);
    }
  }
  if (!hold.Alive()) return;
  if (party == 'B') {
    ApplyReleaseRule(*call, state, host_param::kReleaseRuleB);
    return;
  }
  if (state != call_state::kReleased && state != call_state::kIdle) return;
  if (GetHostParam(host_param::kArchiveOnHangUpA, 0) == 1 && GetConnection() &&
      talk_duration_ > 0) {
    Archive(false);
  } else {
    // The list is rebuilt from the current phones, so the released A call gets today's first
    // number as its address, or null when no phone is left.
    const tRMTDialAddressList* list = GetDialAddressList('A');
    if (const std::uint8_t* first = list->Get(0)) {
      DialAddressEntry entry;
      std::copy(first, first + kDialAddressEntrySize, entry.begin());
      call->SetDialAddress(&entry);
    } else {
      call->SetDialAddress(nullptr);
    }
    if (talk_duration_ > 0) {
      tRMTCall* call_b = GetCall('B');
      if (call_b && call_b->GetPhase() == 2 && GetMinuteCostA() > 0)
        HangUpCall(call, service_b_);
    }
  }
  // After the archive too: a line is never left held.
  if (!IsIncomingCall(call)) ApplyReleaseRule(*call, state, host_param::kReleaseRuleA);
}

bool tCustomMTF5::CallAnswered(tRMTCall* call) {
  if (!tRMTBlank::CallAnswered(call) || !call) return false;
  const DateTime t = GetTarTime();
  const char party = call->GetPartyLetter();
  // Taken once, so that both legs are recalculated from the same figure.
  const std::int32_t seconds = talk_duration_;
  if (party == 'B') {
    forced_dial_b_ = false;
    CloseServiceB(seconds, GetAllServices(), true);
    if (GetCall('B') && !StartServiceB()) return false;
    // Nothing talked yet means a first answer: the dial time is noted and the remaining limit
    // decides.
    if (seconds <= 0) {
      dial_time_ = t;
      return GetMaxDuration() > 0;
    }
    // A redial within a talk continues the count. With 90 seconds already talked, B's new service
    // starts now and is recalculated for 90, and so is A's if it has got past the created state.
    const std::shared_ptr<tBlankTarService> b = service_b_;
    if (!b) return false;
    const std::string services = GetAllServices();
    if (!b->Start(call->GetChannel(), 0, t, GetDialNumberB(), services, true) ||
        !b->Recalculate(seconds, true, services, 0, false))
      return false;
    if (const std::shared_ptr<tBlankTarService> a = service_a_;
        a && a->ServiceState() != service_state::kCreated &&
        !a->Recalculate(seconds, true, {}, 0, true))
      return false;
    return GetMaxDuration() > 0;
  }
  if (party == 'A') {
    forced_dial_a_ = false;
    CloseServiceA(seconds, {}, true);
    const std::string tar_number = GetTarNumberA();
    if (tar_number != GetHostNumberA()) SetTarCaller(tar_number);
    if (GetCall('A') && !StartServiceA()) return false;
    // A first answer by A is accepted without asking for the maximum duration; B's answer does
    // ask.
    if (seconds <= 0) return true;
    const std::shared_ptr<tBlankTarService> a = service_a_;
    if (!a) return false;
    if (!a->Start(call->GetChannel(), 0, t, GetDialNumberA(), {}, true) ||
        !a->Recalculate(seconds, true, {}, 0, false))
      return false;
    if (const std::shared_ptr<tBlankTarService> b = service_b_;
        b && b->ServiceState() != service_state::kCreated &&
        !b->Recalculate(seconds, true, GetAllServices(), 0, true))
      return false;
    return GetMaxDuration() > 0;
  }
  return true;
}

void tCustomMTF5::CallInfoChanged(tRMTCall* call) {
  tRMTBlank::CallInfoChanged(call);
  if (!call || call->GetPartyLetter() != 'A') return;
  if (IsShownInWindow()) CommitWindowEdits();
  SetTarCaller(call->GetNumber());
  RefreshWindow();
}

}  // namespace roundup
