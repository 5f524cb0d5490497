// The standard blank's commands on a whole order: opening it, archive, annul,
// postpone, execute and duplicate, and the state changes that close them.
// Every command holds the blank (and the calls and blanks it works on) across
// its requests: the host may release any of them while a request is out.
#include <string>

#include "base/comma_list.h"
#include "base/format.h"
#include "base/win1251.h"
#include "blank/blank_history.h"
#include "frame/object_hold.h"
#include "frame/order_window.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "frame/rmt_session.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/tariff_errors.h"
#include "standard/custom_mtf5.h"

namespace roundup {
namespace {

// Connection states as the commands read them.
constexpr std::int32_t kConnectionIdle = 0;
constexpr std::int32_t kConnectionJoined = 1;
// A call in this phase is still with the operator.
constexpr std::uint8_t kCallPhaseActive = 2;

}  // namespace

void tCustomMTF5::AfterCreate(bool from_stored_data) {
  // Without a host handle nothing happens at all: no history line, no state change.
  if (!GetHostHandle()) return;
  tObjectHold hold(this);
  if (from_stored_data) {
    // A stored blank that already has an A call hands it to the session again. Otherwise its first
    // local phone becomes the tariff caller, if there is one.
    if (tRMTCall* call_a = GetCall('A')) {
      tObjectHold call_hold(call_a);
      tRMTSession* session = GetSession();
      if (session && call_hold.Alive()) session->AttachCall('A', call_a);
    } else if (const std::string first = CommaItem(GetLocPhones(), 0); !first.empty()) {
      SetTarCaller(first);
    }
    History().Add(std::string("Взят оператором "_cp) + std::to_string(GetCurrentOperator()), platform::Now());
    // A failed opening is shown but does not stop the blank from going into service below.
    if (GetTarState() == account_state::kNone && !OpenTarSession(false)) {
      SetInfoText(last_message_);
      ShowLastMessage();
    }
  } else {
    History().Add(std::string("Создан оператором "_cp) + std::to_string(GetCurrentOperator()),
                  platform::Now());
  }
  SetState(blank_state::kInService);
  LoadCurrencyAndZoneLists();
  // Skipped without an open session, so the refusal text set above stays visible.
  if (GetTarState() != account_state::kNone) SetInfoText(BuildInfoText());
}

void tCustomMTF5::ReportCallA() {
  tRMTCall* call_a = GetCall('A');
  if (!call_a) return;
  tObjectHold call_hold(call_a);
  // The hold is asked again after the indicator is read, since the call may be released during
  // that request.
  if (call_a->GetIndicator() != 1 || !call_hold.Alive()) return;
  if (tRMTSession* session = GetSession()) session->ReportCall(call_a);
}

// The service is passed by value, so it outlives the hang-up even if the blank drops its own
// pointer meanwhile.
void tCustomMTF5::HangUpCall(tRMTCall* call, std::shared_ptr<tBlankTarService> service) {
  if (!call) return;
  tObjectHold call_hold(call);
  // A call without a channel or already in phase 0 is left alone, and its service gets no end mark
  // either.
  if (call->GetChannel() < 0 || call->GetPhase() == 0 || !call_hold.Alive()) return;
  // The end is marked before the request goes out, so the time taken by the hang-up itself comes
  // after the mark.
  if (service) service->MarkCallEnd();
  call->HangUp();
}

void tCustomMTF5::RefreshTariffView() {
  if (IsShownInWindow()) window_->RefreshTariffView();
}

// ---- Archive, annul, postpone ---------------------------------------------------

bool tCustomMTF5::Archive(std::int32_t keep_call_a) {
  tObjectHold hold(this);
  last_message_.clear();
  bool had_connection = false;
  if (tRMTConn* conn = GetConnection(); conn && conn->GetState() != kConnectionJoined) {
    had_connection = true;
    conn->End();
  }
  tRMTCall* call_a = GetCall('A');
  tObjectHold call_a_hold(call_a);
  // Duplicate passes a nonzero keep_call_a because the copy takes over A's line.
  if (call_a && !keep_call_a && had_connection) HangUpCall(call_a, service_a_);
  CloseServiceA(GetTalkDuration(), {}, false);
  ReportCallA();
  if (!ChargeServicesOnB()) return false;
  tRMTCall* call_b = GetCall('B');
  tObjectHold call_b_hold(call_b);
  if (call_b && had_connection) HangUpCall(call_b, service_b_);
  CloseServiceB(GetTalkDuration(), GetAllServices(), false);
  // The sum is stored only after both services are closed, when the amount no longer moves.
  SetOrderSum(GetOrderAmount());
  return DoArchive(keep_call_a != 0);
}

bool tCustomMTF5::Annul(std::int32_t keep_call_a) {
  tObjectHold hold(this);
  last_message_.clear();
  bool had_connection = false;
  // Any connection, even an idle one, counts for hanging up the lines later; only one that is not
  // idle needs ending.
  if (tRMTConn* conn = GetConnection()) {
    had_connection = true;
    if (conn->GetState() != kConnectionIdle) conn->End();
  }
  const bool was_shown = IsShownInWindow();
  HideWindow();
  ReportCallA();
  std::string message;
  // The check comes before any line is hung up or service closed, so a refused order goes on as it
  // was, with its window back if it had one.
  if (!CheckAnnul(message)) {
    last_message_ = message;
    if (was_shown && hold.Alive()) {
      ShowInWindow(0);
      ShowLastMessage();
    }
    return false;
  }
  tRMTCall* call_a = GetCall('A');
  tObjectHold call_a_hold(call_a);
  if (call_a && !keep_call_a && had_connection) HangUpCall(call_a, service_a_);
  CloseServiceA(GetTalkDuration(), {}, false);
  bool result = false;
  // Charging on B is tried only when charging alone fails; if both fail the order stays open and
  // the window returns with the message.
  if (ChargeServicesAlone() || ChargeServicesOnB()) {
    tRMTCall* call_b = GetCall('B');
    tObjectHold call_b_hold(call_b);
    if (call_b && had_connection) HangUpCall(call_b, service_b_);
    CloseServiceB(GetTalkDuration(), GetAllServices(), false);
    SetOrderSum(GetOrderAmount());
    result = DoAnnul(keep_call_a != 0);
  }
  if (!result && hold.Alive()) {
    ShowInWindow(0);
    ShowLastMessage();
  }
  return result;
}

bool tCustomMTF5::Postpone() {
  tObjectHold hold(this);
  last_message_.clear();
  ReportCallA();
  // Updated before the amount is tested, otherwise a charge that has just arisen would be missed.
  UpdateServices();
  if (GetOrderAmount() != 0) {
    if (IsShownInWindow()) ShowMessage(std::string("Нельзя ставить в очередь бланки с суммой!"_cp));
    return false;
  }
  const bool has_connection = GetConnection() != nullptr;
  tRMTCall* call_a = GetCall('A');
  tObjectHold call_a_hold(call_a);
  // Without a connection neither line is hung up here, though both services are closed in any
  // case.
  if (call_a && has_connection) HangUpCall(call_a, service_a_);
  CloseServiceA(GetTalkDuration(), {}, false);
  tRMTCall* call_b = GetCall('B');
  tObjectHold call_b_hold(call_b);
  if (call_b && has_connection) HangUpCall(call_b, service_b_);
  CloseServiceB(GetTalkDuration(), GetAllServices(), false);
  return DoPostpone();
}

bool tCustomMTF5::CloseAs(std::int32_t state, const std::string& history_line,
                          const std::function<bool()>& request) {
  // What the close changes, so that a refused request can take it back: a blank
  // left looking closed would hide every command and could not be tried again.
  const std::int32_t old_state = state_;
  const DateTime old_exec_time = exec_time_;
  const std::int32_t old_last_operator = last_operator_;
  const DateTime old_close_time = close_time_;
  const std::uint8_t old_account_bound = GetAccountBound();
  // Taken once because the history line is removed by its text and time; a second reading of the
  // clock would not match the line added.
  const DateTime now = platform::Now();
  SetState(state);
  History().Add(history_line, now);
  // On success nothing of the blank is touched any more, as the request may have released it.
  if (request()) return true;
  // Assigned directly, not through SetState, so that undoing the close does not run the state
  // change again. The times and operator follow with their saved values.
  state_ = old_state;
  exec_time_ = old_exec_time;
  last_operator_ = old_last_operator;
  close_time_ = old_close_time;
  SetAccountBound(old_account_bound);
  History().Remove(history_line, now);
  return false;
}

bool tCustomMTF5::DoArchive(bool keep_call_a) {
  return CloseAs(blank_state::kArchived, std::string("Архивирован"_cp), [&] {
    // Runs inside the request, after CloseAs has saved the old time, so a refusal restores it. A
    // talk that took place gives its start; an order without one gets the present time.
    SetExecTime(GetTalkStart() > 0 ? GetTalkStart() : platform::Now());
    return tRMTBlank::Archive(keep_call_a);
  });
}

bool tCustomMTF5::DoAnnul(bool keep_call_a) {
  return CloseAs(blank_state::kAnnulled, std::string("Аннулирован"_cp), [&] {
    SetExecTime(GetTalkStart() > 0 ? GetTalkStart() : platform::Now());
    return tRMTBlank::Annul(keep_call_a);
  });
}

bool tCustomMTF5::DoPostpone() {
  return CloseAs(blank_state::kPostponed, std::string("Отложен"_cp), [&] {
    // The mark is set only with an open tariff session, and CloseAs puts the old value back if
    // postponing is refused.
    if (GetTarState() != account_state::kNone) SetAccountBound(1);
    return tRMTBlank::Postpone();
  });
}

// ---- Execute -------------------------------------------------------------------

bool tCustomMTF5::Execute() {
  tObjectHold hold(this);
  last_message_.clear();
  bool result = false;
  // A refusal is shown once, however many steps still hold it.
  std::string shown;
  auto show = [&] {
    if (last_message_.empty() || last_message_ == shown) return;
    ShowLastMessage();
    shown = last_message_;
  };
  if (GetTarState() != account_state::kActive && !OpenTarSession(true)) {
    if (GetTarState() == account_state::kNone) SetInfoText(last_message_);
    show();
  }
  // Failing to open and opening in some other state end alike: without an active session nothing
  // is dialled.
  if (!hold.Alive() || GetTarState() != account_state::kActive) return result;

  // Read once, before dialling, because the run may create a connection and the steps at the end
  // must still know how it began.
  const bool has_connection = GetConnection() != nullptr;
  auto run = [&] {
    if (!has_connection) {
      LoadSpecialNumbers();
      // The dial now starting uses the complete lists, so no phone counts as newly added any more.
      added_loc_phones_.clear();
      added_dest_phones_.clear();
    }
    result = tRMTBlank::Execute();
  };
  if (!has_connection && !CanExecute()) {
    show();
  } else {
    last_message_.clear();
    // The time limit decides. At 1 or more the order runs; below that a tariff error is reported
    // first. With no error, a missing A call brings a warning and a run, while an A call on the
    // line brings only the message and false.
    if (GetMaxDuration() >= 1) {
      run();
    } else if (const std::int32_t error = GetTarErrorCode(); error != 0) {
      if (last_message_.empty() && tar_session_)
        last_message_ = TariffErrorText(tar_session_->GetGroup(), error);
    } else if (!GetCall('A')) {
      // Without the payer on the line the operator may still try: warned, not refused.
      if (last_message_.empty()) last_message_ = std::string("Недостаточно денег для разговора."_cp);
      show();
      run();
    } else {
      last_message_ = std::string("Недостаточно денег для разговора."_cp);
    }
  }
  // The session needed to be active just for dialling, so an order that began without a connection
  // reopens it with false, provided the blank still exists.
  if (!has_connection && hold.Alive()) {
    show();
    OpenTarSession(false);
  }
  return result;
}

// ---- Duplicate -------------------------------------------------------------------

tRMTBlank* tCustomMTF5::Duplicate(std::int32_t mode) {
  tObjectHold hold(this);
  tRMTBlank* copy = nullptr;
  bool done = false;
  const bool was_shown = IsShownInWindow();
  HideWindow();
  LockSession();
  // Only the three modes act; a cancelled choice (negative) asks nothing.
  const bool acts = mode >= 0 && mode <= 2;
  // A lambda, so that each early return still reaches the common unlocking and window handling
  // after it.
  [&] {
    if (!acts) return;
    // For mode 2 the annulment is checked before the copy is made, so a refused order leaves no
    // stray duplicate.
    if (mode == 2) {
      std::string message;
      if (!CheckAnnul(message)) {
        last_message_ = message;
        ShowLastMessage();
        return;
      }
    }
    copy = tRMTBlank::Duplicate(mode);
    if (!copy) {
      last_message_ = std::string("Не удается создать дубль бланка!"_cp);
      ShowLastMessage();
      return;
    }
    tObjectHold copy_hold(copy);
    auto* standard_copy = dynamic_cast<tCustomMTF5*>(copy);
    if (standard_copy) standard_copy->ClearTalkData();

    tRMTCall* call_a = GetCall('A');
    tObjectHold call_a_hold(call_a);
    if (call_a) {
      if (tRMTSession* session = GetSession()) session->ReportCall(call_a);
      // Only an A call still with the operator passes to the copy; otherwise the copy falls back
      // on its first local phone.
      if (!call_a_hold.Alive() || call_a->GetPhase() != kCallPhaseActive) call_a = nullptr;
    }

    if (mode == 0) {
      if (!(GetOrderAmount() > 0)) {
        if (GetTarState() == account_state::kActive) OpenTarSession(false);
        RefreshWindow();
      }
    } else {
      // The closing command runs with the session unlocked. If it fails the lock is taken again,
      // to pair with the unlock at the end; if it succeeds that final unlock is skipped.
      UnlockSession();
      done = mode == 1 ? Archive(1) : Annul(1);
      if (!done) LockSession();
    }

    // The copy may have been released during the requests above, so it is tested before use.
    if (!copy_hold.Alive()) {
      copy = nullptr;
      return;
    }
    copy->LockSession();
    try {
      if (!done && GetConnection()) {
        if (tRMTSession* session = copy->GetSession()) session->NotifyDuplicated();
      }
      if (call_a && call_a_hold.Alive()) {
        if (tRMTSession* session = copy->GetSession()) session->AttachCall('A', call_a);
      } else if (standard_copy) {
        const std::string first = CommaItem(standard_copy->GetLocPhones(), 0);
        if (!first.empty()) standard_copy->SetTarCaller(first);
      }
      if (copy_hold.Alive()) copy->ShowInWindow(0);
    } catch (...) {
      copy->UnlockSession();
      throw;
    }
    copy->UnlockSession();
    if (!copy_hold.Alive()) copy = nullptr;
  }();
  if (!done) {
    // The original window comes back only if it was open, no copy replaced it and the blank still
    // exists.
    if (was_shown && !copy && hold.Alive()) ShowInWindow(0);
    UnlockSession();
  }
  return copy;
}

}  // namespace roundup
