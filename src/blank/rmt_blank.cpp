/*
 * Keeps the state of one order blank and links it to the host, the order window and the module's
 * session, call and connection objects. What the host owns is fetched by sending a small
 * fixed-layout record through CallHost and reading the answer at a known offset, with a fallback
 * when the request fails. Order number and order time come from the blank's own fields while it
 * has no host handle. Many event methods just commit the window's edits, do nothing or give a
 * fixed answer. A host call can come back into the module and release the blank or hide the
 * window, so ShowInWindow holds the object and checks again after each such step.
 */
#include "blank/rmt_blank.h"

#include <cstring>

#include "base/record_view.h"
#include "base/format.h"
#include "base/win1251.h"
#include "blank/blank_history.h"
#include "frame/dial_address_list.h"
#include "frame/host_channel.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/order_window.h"
#include "frame/plugin_descriptor.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "frame/rmt_session.h"
#include "platform/clock.h"
#include "services/host_parameters.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

// Blank requests: the answer is one field at 9 unless said otherwise.
constexpr std::size_t kValue = 9;

// An empty optional keeps a failed request apart from every number the host can answer, so each
// caller picks its own fallback. The record is the 9 bytes before the value plus 4 for the value.
std::optional<std::int32_t> AskInt32(HostHandle handle, std::uint32_t request) {
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(handle, request, rec, nullptr)) return std::nullopt;
  return RecordView(rec, sizeof rec).I32(kValue);
}

// As AskInt32, but the value is an 8-byte floating-point time, hence 9 + 8 = 17 bytes.
std::optional<DateTime> AskDateTime(HostHandle handle, std::uint32_t request) {
  std::uint8_t rec[17] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(handle, request, rec, nullptr)) return std::nullopt;
  return RecordView(rec, sizeof rec).F64(kValue);
}

// 0x3000A: text length + 1 (256 for longer texts) at 9, the text (at most 256
// characters, zero-terminated) at 13, a 32-bit zero at 270.
constexpr std::uint32_t kShowMessageSize = 274;
// 13 + 256 characters + 1 for the zero gives 270, where the closing 32-bit field starts; 4 more
// bytes make up the 274.
constexpr std::size_t kShowMessageText = 13;
constexpr std::size_t kShowMessageMaxChars = 256;

// 0x3001C: room 64 at 9, text at 13 (up to 65 bytes).
constexpr std::uint32_t kNumberASize = 82;
// 13 + 64 + 1 gives 78, and the 4 bytes from there on complete the 82.
constexpr std::size_t kNumberAText = 13;
constexpr std::size_t kNumberARoom = 64;

// 0x3001E: 8 at 9, key low at 13, key high at 17.
constexpr std::uint32_t kTarKeySize = 25;

// Print requests 8 and 11: the blank at 9, the form id or value at 13.
constexpr std::uint32_t kPrintSize = 17;

// The layouts as the public header publishes them.
static_assert(kValue == PT_VALUE_RECORD_VALUE && kValue == PT_DATETIME_TIME);
// These checks stop the build when an offset or size here drifts from the public header; otherwise
// host and module would read different bytes of the same record.
static_assert(kShowMessageSize == PT_SHOW_MESSAGE_SIZE && kShowMessageText == PT_SHOW_MESSAGE_TEXT &&
              kShowMessageText + kShowMessageMaxChars + 1 == PT_SHOW_MESSAGE_GUARD);
static_assert(kNumberASize == PT_NUMBER_A_SIZE && kNumberAText == PT_NUMBER_A_TEXT &&
              kNumberAText + kNumberARoom + 1 == PT_NUMBER_A_GUARD);
static_assert(kTarKeySize == PT_TARIFF_KEY_SIZE);
static_assert(kPrintSize == PT_PRINT_SIZE);

}  // namespace

// A state without a case gives an empty text, which the STATUS macro then shows as nothing.
std::string StateText(std::int32_t state) {
  switch (state) {
    case blank_state::kPostponed:
      return std::string("Отложен"_cp);
    case blank_state::kInService:
      return std::string("На обслуживании"_cp);
    case blank_state::kArchived:
      return std::string("Архивирован"_cp);
    case blank_state::kAnnulled:
      return std::string("Аннулирован"_cp);
    default:
      return {};
  }
}

// The key arrives high part first, while GetTarKey hands it out low part first; both are 32-bit
// integers, so a swap compiles without complaint.
tRMTBlank::tRMTBlank(HostHandle host_handle, HostHandle session_handle, std::int32_t key_high,
                     std::int32_t key_low)
    : tInternalClass(host_handle),
      session_handle_(session_handle),
      tar_key_low_(key_low),
      tar_key_high_(key_high),
      history_(std::make_unique<tBlankHistory>()) {
  // One clock reading serves both times, so they cannot fall into different minutes: created at
  // 14:05:37, the blank has order time 14:05:37 and ordered time 14:05:00.
  DateTime now = platform::Now();
  order_time_ = now;
  ordered_time_ = TruncateToMinute(now);
  first_operator_ = GetHostParam(host_param::kOperatorId, -1);
}

void tRMTBlank::BeforeDestroy() { HideWindow(); }

// The main window is looked at besides `window_`, because it can still have this blank as its
// current one when `window_` is null or another window. A window that has moved on to a different
// blank is left alone.
void tRMTBlank::DetachFromWindow() {
  for (tOrderWindow* window : {window_, Plugin().MainWindow}) {
    if (window && window->CurrentBlank() == this) window->ForgetBlank(this);
  }
  window_ = nullptr;
}

// An exception that leaves a destructor ends the program, so each step catches its own. Each list
// has a separate try, so trouble with one does not keep the others from being freed.
tRMTBlank::~tRMTBlank() {
  try {
    DetachFromWindow();
  } catch (...) {
  }
  for (auto& [letter, list] : dial_lists_) {
    try {
      list.reset();
    } catch (...) {
    }
  }
}

void tRMTBlank::GetTarKey(std::int32_t& low, std::int32_t& high) {
  // The pair -1, -1 stands for no stored key; one part other than -1 is enough for the stored pair
  // to be used without asking the host.
  if (tar_key_low_ != -1 || tar_key_high_ != -1) {
    low = tar_key_low_;
    high = tar_key_high_;
    return;
  }
  low = high = -1;
  // A blank without a host blank (the preview, the temporary blank of a stored
  // row) has no key to ask the host for.
  if (GetHostHandle() == 0) return;
  std::uint8_t rec[kTarKeySize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetI32(9, 8);
  r.SetI32(13, -1);
  r.SetI32(17, -1);
  // On failure `low` and `high` keep the -1 set above, which GetTarGroup turns into no group.
  if (!CallHost(GetHostHandle(), PT_REQ_BLANK_TARIFF_KEY, rec, nullptr)) return;
  low = r.I32(13);
  high = r.I32(17);
}

// A null call is logged too, with channel -1 and an empty number. The info part appears in the
// line just when the call has such a text.
void tRMTBlank::LogCallAttached(tRMTCall* call) {
  std::string info = call ? call->GetInfoText() : std::string();
  std::int32_t channel = call ? call->GetChannel() : -1;
  std::string caller = call ? call->GetCallerNumber() : std::string();
  std::string line =
      info.empty()
          ? Format("Присоединен вызов [Канал=%d,АОН=%s]"_cp, {channel, caller})
          : Format("Присоединен вызов [Канал=%d,АОН=%s,Инф.=%s]"_cp, {channel, caller, info});
  // The entry is made before the hook runs, so the history has it even if CallAttached throws.
  history_->Add(line, platform::Now());
  CallAttached(call);
}

void tRMTBlank::LogCallDetached(tRMTCall* call) {
  std::int32_t channel = call ? call->GetChannel() : -1;
  std::string caller = call ? call->GetCallerNumber() : std::string();
  history_->Add(Format("Отсоединен вызов [Канал=%d,АОН=%s]"_cp, {channel, caller}),
                platform::Now());
  CallDetached(call);
}

// Does nothing when the session cannot be found, and lets no exception out. Each use is paired
// with UnlockSession, which looks the session up afresh by its handle instead of keeping a pointer
// across the host call.
void tRMTBlank::LockSession() {
  try {
    if (tRMTSession* session = GetSession()) session->Lock();
  } catch (...) {
  }
}

// Must not throw: Print and PrintForm call it inside a catch block, where a second exception would
// replace the one they are about to pass on.
void tRMTBlank::UnlockSession() {
  try {
    if (tRMTSession* session = GetSession()) session->Unlock();
  } catch (...) {
  }
}

void tRMTBlank::SetWindow(tOrderWindow* window) {
  // Hiding comes before the assignment because IsShownInWindow reads `window_`. It happens just
  // when the window is taken away, not when another one is given.
  if (!window && IsShownInWindow()) window_->Hide();
  window_ = window;
}

bool tRMTBlank::IsWindowFilling() { return window_ && window_->FillCounter() > 0; }
std::string tRMTBlank::GetInfoText() { return info_text_; }
void tRMTBlank::SetInfoText(const std::string& text) { info_text_ = text; }

// The group is the low four bits of the key's high part, with 15 meaning none: 0x23 gives 3, and a
// missing key of -1 has all bits set, gives 15 and so answers -1.
std::int32_t tRMTBlank::GetTarGroup() {
  std::int32_t low, high;
  GetTarKey(low, high);
  std::int32_t group = high & 0x0F;
  return group == 15 ? -1 : group;
}

// Here a failed request answers 0, unlike the zone and the order number, which answer -1.
std::int32_t tRMTBlank::GetTarErrorCode() {
  return AskInt32(GetHostHandle(), PT_REQ_BLANK_TARIFF_ERROR).value_or(0);
}

std::int32_t tRMTBlank::GetHostZoneId() {
  return AskInt32(GetHostHandle(), PT_REQ_BLANK_ZONE).value_or(-1);
}

std::string tRMTBlank::GetHostNumberA() {
  std::uint8_t rec[kNumberASize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetI32(9, static_cast<std::int32_t>(kNumberARoom));
  if (!CallHost(GetHostHandle(), PT_REQ_BLANK_NUMBER_A, rec, nullptr)) return {};
  // One byte more than the room is read, as the text may fill all 64 characters and be followed by
  // its zero.
  return r.ZText(kNumberAText, kNumberARoom + 1);
}

tRMTSession* tRMTBlank::GetSession() {
  tObjectManager* registry = ModuleRegistry();
  if (!session_handle_ || !registry) return nullptr;
  return registry->GetSessionObject(session_handle_);
}

// The stored number counts only for a blank without a host handle. With one, a failed request
// answers -1, not the stored number.
std::int32_t tRMTBlank::GetOrderNumber() {
  if (!GetHostHandle()) return order_number_;
  return AskInt32(GetHostHandle(), PT_REQ_BLANK_ORDER_NUMBER).value_or(-1);
}

// Overwrites `order_time_` on each call that asks the host; a failed request counts as the present
// moment.
DateTime tRMTBlank::GetOrderTime() {
  if (!GetHostHandle()) return order_time_;
  order_time_ = AskDateTime(GetHostHandle(), PT_REQ_BLANK_ORDER_TIME).value_or(platform::Now());
  return order_time_;
}

DateTime tRMTBlank::GetOrderedTime() { return ordered_time_; }
void tRMTBlank::SetOrderedTime(DateTime value) { ordered_time_ = value; }
DateTime tRMTBlank::GetExecTime() { return exec_time_; }
void tRMTBlank::SetExecTime(DateTime value) { exec_time_ = value; }
std::int32_t tRMTBlank::GetBlankCode() { return blank_code_; }
void tRMTBlank::SetBlankCode(std::int32_t value) { blank_code_ = value; }
std::int32_t tRMTBlank::GetOrderedDuration() { return ordered_duration_; }
void tRMTBlank::SetOrderedDuration(std::int32_t value) { ordered_duration_ = value; }
std::int32_t tRMTBlank::GetState() { return state_; }
void tRMTBlank::SetState(std::int32_t value) { state_ = value; }
std::int32_t tRMTBlank::GetFirstOperator() { return first_operator_; }
std::int32_t tRMTBlank::GetLastOperator() { return last_operator_; }
DateTime tRMTBlank::GetCloseTime() { return close_time_; }

DateTime tRMTBlank::GetHostTime() {
  if (!GetHostHandle()) return host_time_;
  host_time_ = AskDateTime(GetHostHandle(), PT_REQ_BLANK_HOST_TIME).value_or(platform::Now());
  return host_time_;
}

// Asked anew each time, unlike the first and last operator, which are kept from the moment they
// were set.
std::int32_t tRMTBlank::GetCurrentOperator() { return GetHostParam(host_param::kOperatorId, -1); }

tRMTCall* tRMTBlank::GetSessionCall() {
  tRMTSession* session = GetSession();
  return session ? session->GetCall() : nullptr;
}

// The letter goes out at 9 and the call's handle comes back at 10, so the record is 9 + 1 + 4 = 14
// bytes. Null can mean a failed request, no registry or no object for the handle.
tRMTCall* tRMTBlank::GetCall(char letter) {
  std::uint8_t rec[14] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetU8(9, static_cast<std::uint8_t>(letter));
  if (!CallHost(GetHostHandle(), PT_REQ_BLANK_CALL, rec, nullptr)) return nullptr;
  tObjectManager* registry = ModuleRegistry();
  return registry ? registry->GetCallObject(r.U32(10)) : nullptr;
}

tRMTConn* tRMTBlank::GetConnection() {
  auto handle = AskInt32(GetHostHandle(), PT_REQ_BLANK_CONNECTION);
  tObjectManager* registry = ModuleRegistry();
  if (!handle || !registry) return nullptr;
  return registry->GetConnObject(static_cast<std::uint32_t>(*handle));
}

// True only if the blank has a window, is still that window's current blank and the window is
// visible. The null test comes first, since the other two go through the pointer. Methods here
// that touch the window's contents rely on this check.
bool tRMTBlank::IsShownInWindow() {
  return window_ && window_->CurrentBlank() == this && window_->IsVisible();
}

std::string tRMTBlank::GetPartyLetters() { return "AB"; }
std::int32_t tRMTBlank::GetTalkDuration() { return 0; }
void tRMTBlank::SetTalkDuration(std::int32_t) {}
std::int32_t tRMTBlank::GetPartyTalkDuration(char) { return 0; }
void tRMTBlank::SetPartyTalkDuration(char, std::int32_t) {}
std::int32_t tRMTBlank::GetMaxTalkDuration() { return 0; }
std::int32_t tRMTBlank::GetPartyMaxTalkDuration(char) { return 0; }
std::int32_t tRMTBlank::GetHostValue1() { return host_value1_; }
void tRMTBlank::SetHostValue1(std::int32_t value) { host_value1_ = value; }
std::int32_t tRMTBlank::GetHostValue2() { return host_value2_; }
void tRMTBlank::SetHostValue2(std::int32_t value) { host_value2_ = value; }
std::string tRMTBlank::GetNumberTextB() { return {}; }
std::string tRMTBlank::GetNumberTextA() { return {}; }
Money tRMTBlank::GetOrderAmount() { return 0; }

// The list for a letter is made on first request and the same one is answered afterwards. It
// belongs to the blank and ends with it, so callers must not delete the pointer.
tRMTDialAddressList* tRMTBlank::GetDialAddressList(char letter) {
  auto& list = dial_lists_[letter];
  if (!list) list = std::make_unique<tRMTDialAddressList>();
  return list.get();
}

std::string tRMTBlank::GetKindText(std::int32_t kind) {
  if (kind == 0) return ClassRef().GetKindName();
  if (kind == 1) return {};
  // Three zero characters, not an empty string: size() is 3, though reading it as a
  // zero-terminated text gives nothing.
  return std::string(3, '\0');
}

std::int32_t tRMTBlank::GetHostFlags() { return 0; }
std::int32_t tRMTBlank::GetConferenceState() { return conference_state_; }
std::string tRMTBlank::GetPartyText(char, std::int32_t) { return {}; }

// Reports success with length 0 and leaves the buffer alone; LoadFromBuffer matches it by
// accepting whatever it is given without reading it.
bool tRMTBlank::SaveToBuffer(char*, std::int32_t& length, ResultCode* result) {
  length = 0;
  SetResultCode(result, rc::kOk);
  return true;
}

bool tRMTBlank::LoadFromBuffer(const char*, std::int32_t, ResultCode* result) {
  SetResultCode(result, rc::kOk);
  return true;
}

void tRMTBlank::RefreshWindow() {
  if (IsShownInWindow()) window_->Refresh();
}

void tRMTBlank::AfterCreate(bool) {}
void tRMTBlank::OnTimer() {}

void tRMTBlank::RefreshWindowState() {
  if (!IsShownInWindow()) return;
  window_->UpdateSourceGlyph();
  // The glyph asks the host, which may have hidden or rebound the window meanwhile.
  if (IsShownInWindow()) window_->UpdateEnabledState();
}

// This and the other hooks that commit edits have no effect unless the window shows this blank, as
// CommitWindowEdits tests that itself.
void tRMTBlank::CallAttached(tRMTCall*) { CommitWindowEdits(); }
void tRMTBlank::CallDetached(tRMTCall*) { CommitWindowEdits(); }
void tRMTBlank::CallStateChanged(tRMTCall*, std::int32_t) { CommitWindowEdits(); }
void tRMTBlank::CallTariffChanged(tRMTCall*) {}
void tRMTBlank::CallReleased(tRMTCall*) {}

std::int32_t tRMTBlank::GetCallCode(tRMTCall* call) { return call ? call->GetState() : 0; }

bool tRMTBlank::CallAnswered(tRMTCall*) {
  CommitWindowEdits();
  return true;
}

bool tRMTBlank::BeforeTalk() {
  CommitWindowEdits();
  return true;
}

void tRMTBlank::PrepareDial() {}

// Warns once the talk has passed the limit less the lead: with limit 180 and lead 30, 150 seconds
// give no warning and 151 do. A negative limit means no limit. The subtraction is done in 64 bits
// so that extreme host values cannot overflow.
bool tRMTBlank::CheckTimeLimit() {
  std::int32_t lead = GetHostParam(host_param::kTimeWarningLead, 30);
  std::int32_t limit = GetMaxTalkDuration();
  bool warning = limit >= 0 && static_cast<std::int64_t>(GetTalkDuration()) >
                                   static_cast<std::int64_t>(limit) - lead;
  // Sent on each check with either value, so the connection also hears when no warning applies.
  // Without a connection nothing is sent.
  if (tRMTConn* conn = GetConnection()) conn->SendTimeWarning(warning);
  return true;
}

void tRMTBlank::ResetDial() {}
void tRMTBlank::ResyncTariff() {}

bool tRMTBlank::CanContinueTalk() {
  CommitWindowEdits();
  return true;
}

void tRMTBlank::RetariffTalk() {}
void tRMTBlank::TalkCheckpoint(std::uint8_t) {}
void tRMTBlank::TalkEnded(std::int32_t, std::uint8_t) {}
void tRMTBlank::OnHostNotice(std::int32_t) {}
void tRMTBlank::CallInfoChanged(tRMTCall*) {}
void tRMTBlank::UserConferenceInfo(std::int32_t, const std::vector<std::int32_t>&, std::uint8_t) {}
bool tRMTBlank::CallJoined(tRMTCall*) { return true; }

void tRMTBlank::ShowMessage(const std::string& text) {
  if (text.empty()) return;
  std::uint8_t rec[kShowMessageSize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  std::size_t chars = text.size() > kShowMessageMaxChars ? kShowMessageMaxChars : text.size();
  // A text of 10 characters sends 11 here and one of exactly 256 sends 257, while one of 300 sends
  // 256 together with its first 256 characters.
  r.SetI32(9, text.size() > kShowMessageMaxChars ? 256 : static_cast<std::int32_t>(chars) + 1);
  r.SetZText(kShowMessageText, kShowMessageMaxChars + 1, std::string_view(text).substr(0, chars));
  r.SetI32(270, 0);
  CallHost(GetHostHandle(), PT_REQ_BLANK_SHOW_MESSAGE, rec, nullptr);
}

// A window that is already visible is hidden before it is bound to this blank. The hold lets the
// code tell, after each step that may reach the host, whether the blank still exists before a
// member is used.
void tRMTBlank::ShowInWindow(std::int32_t mode) {
  tObjectHold hold(this);
  tOrderWindow* window = Plugin().MainWindow;
  if (!window) return;
  if (window->IsVisible()) window->Hide();
  // Hiding told the host, which may have released this blank or finished the module.
  if (!hold.Alive() || Plugin().MainWindow != window) return;
  window->BindBlank(this);
  // Binding can reach the host as well, so the blank and its window are tested once more;
  // AfterShow runs only if this blank is really on show.
  if (hold.Alive() && IsShownInWindow()) window->AfterShow(mode);
}

void tRMTBlank::HideWindow() {
  // A window that was hidden while bound (the host hid it during the binding)
  // still holds this blank: it lets go too, rather than keep a stale blank.
  if (window_ && window_->CurrentBlank() == this) window_->BindBlank(nullptr);
  window_ = nullptr;
}

void tRMTBlank::CommitWindowEdits() {
  if (IsShownInWindow()) window_->CommitActiveEdit();
}

void tRMTBlank::Print() {
  // The print engine asks this blank for macro values while the request runs;
  // the host may release it meanwhile.
  tObjectHold hold(this);
  LockSession();
  try {
    std::uint8_t rec[kPrintSize] = {};
    InitRecord(rec, sizeof rec);
    RecordView r(rec, sizeof rec);
    // The record carries the module's own handle for the blank; the host's handle goes separately
    // as the first argument of CallHost.
    r.SetU32(9, static_cast<std::uint32_t>(GetModuleHandle()));
    r.SetI32(13, PrintFormId(ClassRef().GetKindCode()));
    CallHost(GetHostHandle(), PT_REQ_PRINT, rec, nullptr);
  } catch (...) {
    // The session is unlocked on both ways out, so a throwing request does not leave it locked;
    // the exception then goes on to the caller.
    UnlockSession();
    throw;
  }
  UnlockSession();
}

// Same course as Print, with the same hold and lock, but the caller supplies the value at 13 and
// the request is a different one.
void tRMTBlank::PrintForm(std::int32_t value) {
  tObjectHold hold(this);
  LockSession();
  try {
    std::uint8_t rec[kPrintSize] = {};
    InitRecord(rec, sizeof rec);
    RecordView r(rec, sizeof rec);
    r.SetU32(9, static_cast<std::uint32_t>(GetModuleHandle()));
    r.SetI32(13, value);
    CallHost(GetHostHandle(), PT_REQ_PRINT_FORM, rec, nullptr);
  } catch (...) {
    UnlockSession();
    throw;
  }
  UnlockSession();
}

// Just the parties A and B can take a call, and only while GetCall finds none for that letter. The
// letter is tested first, which spares a host request for any other.
bool tRMTBlank::CanAttachCall(char letter) {
  if (letter != 'A' && letter != 'B') return false;
  return GetCall(letter) == nullptr;
}

bool tRMTBlank::CanArchive() { return true; }
bool tRMTBlank::CanAnnul() { return true; }
bool tRMTBlank::CanPostpone() { return true; }
bool tRMTBlank::CanExecute() { return true; }
// A blank with a live connection cannot be duplicated; GetConnection asks the host each time.
bool tRMTBlank::CanDuplicate() { return GetConnection() == nullptr; }

// Operator and close time are set before the request, so code the host runs during it already sees
// them. The answer is whether the host accepted the request; `state_` is not changed here.
bool tRMTBlank::Archive(std::int32_t) {
  last_operator_ = GetHostParam(host_param::kOperatorId, -1);
  close_time_ = platform::Now();
  return CallHost(GetHostHandle(), PT_REQ_BLANK_ARCHIVE, nullptr, nullptr);
}

bool tRMTBlank::Annul(std::int32_t) {
  last_operator_ = GetHostParam(host_param::kOperatorId, -1);
  close_time_ = platform::Now();
  return CallHost(GetHostHandle(), PT_REQ_BLANK_ANNUL, nullptr, nullptr);
}

// Records the operator but leaves `close_time_` alone, since a postponed order is not closed.
bool tRMTBlank::Postpone() {
  last_operator_ = GetHostParam(host_param::kOperatorId, -1);
  return CallHost(GetHostHandle(), PT_REQ_BLANK_POSTPONE, nullptr, nullptr);
}

bool tRMTBlank::Execute() {
  return CallHost(GetHostHandle(), PT_REQ_BLANK_EXECUTE, nullptr, nullptr);
}

// The host makes the copy and answers its handle, which the registry turns into the blank object.
// Null when the request fails or there is no registry.
tRMTBlank* tRMTBlank::Duplicate(std::int32_t) {
  auto handle = AskInt32(GetHostHandle(), PT_REQ_BLANK_DUPLICATE);
  tObjectManager* registry = ModuleRegistry();
  if (!handle || !registry) return nullptr;
  return registry->FindBlank(static_cast<std::uint32_t>(*handle));
}

bool tRMTBlank::CanConnectParty(char) { return true; }
bool tRMTBlank::HasCall(char letter) { return GetCall(letter) != nullptr; }
bool tRMTBlank::IsReadyToConnect() { return true; }

// No translation takes place here: all three results are the number as given.
void tRMTBlank::TranslateNumber(const std::string& number, std::string& out1, std::string& out2,
                                std::string& out3) {
  out1 = out2 = out3 = number;
}

std::int32_t tRMTBlank::FindPhoneInfo(const std::string&) { return 0; }

void tRMTBlank::ShowLastMessage() {
  if (!last_message_.empty()) ShowMessage(last_message_);
}

}  // namespace roundup
