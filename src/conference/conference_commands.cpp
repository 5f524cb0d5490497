// The conference's commands on the whole order: archive, annul, postpone and
// execute. None of them hangs up a call; leaving the switch's conference takes
// its place. Archive and annul charge every party and close every leg, so that
// OrderSum holds the payer's own leg and each party's money is in its record.
#include <string>

#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "services/blank_tar_session.h"

namespace roundup {
namespace {

// Connection states as the commands read them.
constexpr std::int32_t kConnectionIdle = 0;
constexpr std::int32_t kConnectionJoined = 1;
// No conference on the switch.
constexpr std::int32_t kNoUserConference = -2;

}  // namespace

std::int32_t tConferenceMTF::LeaveUserConference() {
  tRMTConn* conn = GetConnection();
  const std::int32_t id = GetConferenceState();
  if (!conn || id == kNoUserConference) return 0;
  return conn->DeleteConference(id) ? 1 : 0;
}

bool tConferenceMTF::Archive(std::int32_t keep_call_a) {
  tObjectHold hold(this);
  last_message_.clear();
  if (tRMTConn* conn = GetConnection(); conn && conn->GetState() != kConnectionJoined)
    conn->End();
  LeaveUserConference();
  CloseServiceA(GetTalkDuration(), {}, false);
  ReportCallA();
  if (!ChargeServicesOnB()) return false;
  CloseAllPartyServices(false);
  SetOrderSum(GetOrderAmount());
  return DoArchive(keep_call_a != 0);
}

bool tConferenceMTF::Annul(std::int32_t keep_call_a) {
  tObjectHold hold(this);
  last_message_.clear();
  if (tRMTConn* conn = GetConnection(); conn && conn->GetState() != kConnectionIdle) conn->End();
  LeaveUserConference();
  HideWindow();
  ReportCallA();
  bool result = false;
  std::string message = last_message_;
  if (!CheckAnnul(message)) {
    last_message_ = message;
  } else {
    CloseServiceA(GetTalkDuration(), {}, false);
    if (ChargeServicesAlone() || ChargeServicesOnB()) {
      CloseAllPartyServices(false);
      SetOrderSum(GetOrderAmount());
      result = DoAnnul(keep_call_a != 0);
    }
  }
  if (!result && hold.Alive()) {
    ShowInWindow(0);
    ShowLastMessage();
  }
  return result;
}

bool tConferenceMTF::Postpone() {
  tObjectHold hold(this);
  last_message_.clear();
  LeaveUserConference();
  ReportCallA();
  UpdateServices();
  if (GetOrderAmount() != 0) {
    if (IsShownInWindow()) ShowMessage(std::string("Нельзя ставить в очередь бланки с суммой!"_cp));
    return false;
  }
  CloseServiceA(GetTalkDuration(), {}, false);
  CloseAllPartyServices(false);
  return DoPostpone();
}

bool tConferenceMTF::Execute() {
  tObjectHold hold(this);
  if (!GetConnection()) {
    if (GetTarState() != account_state::kActive && !OpenTarSession(true)) {
      if (GetTarState() == account_state::kNone) SetInfoText(last_message_);
      ShowLastMessage();
    }
    // An incoming call from the payer is dropped when the operator typed
    // another payer, so that the new one can be dialled.
    tRMTCall* a = GetTarState() == account_state::kActive ? GetCall('A') : nullptr;
    if (a && IsIncomingCall(a) && GetCliPhoneChanged()) a->ReleaseLine();
  }
  if (!hold.Alive()) return false;
  return tCustomMTF5::Execute();
}

}  // namespace roundup
