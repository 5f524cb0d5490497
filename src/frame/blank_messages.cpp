// Blank messages (class 0x0003): one blank operation each, the blank found by
// its module handle in the registry.
#include <optional>
#include <string>
#include <vector>

#include "blank/rmt_blank.h"
#include "frame/dial_address_list.h"
#include "frame/dispatcher.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/order_window.h"
#include "frame/plugin_descriptor.h"
#include "frame/rmt_call.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

constexpr std::size_t kArg = 9;  // first payload field of every blank message

// 0x30001: room at 9, the field text from 13.
constexpr std::uint32_t kSaveTextMinimum = 14;
constexpr std::size_t kSaveTextBuffer = 13;
// 0x30012: number in, two forms out (counted texts of 64).
constexpr std::uint32_t kTranslateMinimum = 204;
// A counted text of 64 takes 65 bytes: the number fills 9 to 73, the forms start at 74 and 139,
// and 139 + 65 gives the minimum of 204.
constexpr std::size_t kTranslateOut74 = 74;
constexpr std::size_t kTranslateOut139 = 139;
constexpr std::size_t kNumberWidth = 64;
// 0x3001F: letter at 9, the 4415 bytes of the list at 10.
constexpr std::uint32_t kDialListMinimum = 4425;
constexpr std::size_t kDialListData = 10;
// 0x3002A / 0x3002B: counted texts of 100.
constexpr std::uint32_t kKindTextMinimum = 114;
constexpr std::uint32_t kPartyTextMinimum = 119;
constexpr std::size_t kTextWidth = 100;
// 0x30040: value at 9, flag at 13, count at 14, values from 18.
constexpr std::uint32_t kUserConferenceMinimum = 22;
constexpr std::size_t kUcFlag = 13;
constexpr std::size_t kUcCount = 14;
// The minimum of 22 is this offset plus one value, so even a record with a count of 0 must have
// room for one.
constexpr std::size_t kUcValues = 18;

// Records whose only payload is one 32-bit field at 9.
constexpr std::uint32_t kInt32Minimum = 13;

// The same offsets as host authors read them in the public header.
static_assert(kArg == PT_VALUE_RECORD_VALUE && kInt32Minimum == PT_VALUE_RECORD_MIN);
static_assert(kSaveTextMinimum == PT_FIELD_TEXT_MIN && kArg == PT_FIELD_TEXT_LENGTH &&
              kSaveTextBuffer == PT_FIELD_TEXT_TEXT);
static_assert(kTranslateMinimum == PT_TRANSLATE_MIN && kArg == PT_TRANSLATE_NUMBER &&
              kTranslateOut74 == PT_TRANSLATE_SECOND_FORM &&
              kTranslateOut139 == PT_TRANSLATE_FIRST_FORM &&
              kNumberWidth + 1 == sizeof(PT_TranslateNumberRecord::number));
static_assert(kDialListMinimum == PT_DIAL_ADDRESSES_MIN && kArg == PT_DIAL_ADDRESSES_LETTER &&
              kDialListData == PT_DIAL_ADDRESSES_LIST);
static_assert(kKindTextMinimum == PT_KIND_TEXT_MIN && kPartyTextMinimum == PT_PARTY_TEXT_MIN &&
              kTextWidth + 1 == sizeof(PT_KindTextRecord::text));
static_assert(kUserConferenceMinimum == PT_USER_CONF_MIN && kUcFlag == PT_USER_CONF_FLAG &&
              kUcCount == PT_USER_CONF_COUNT && kUcValues == PT_USER_CONF_VALUES);

// One message while it is served, with references to the caller's code and success, so a handler
// answers by assigning them. A handler that reads fields must call Check first, because the view
// is empty until then.
class BlankMessage {
 public:
  BlankMessage(tRMTBlank& blank, void* record, ResultCode& code, bool& success)
      : blank_(blank), record_(record), code_(code), success_(success) {}

  // A payload of at least `minimum` bytes; on refusal code 7 (2 for none).
  bool Check(std::uint32_t minimum) {
    // On refusal success_ is not touched; HandleBlankMessage has already set it to false, so a
    // handler can simply return.
    if (!CheckRecord(record_, minimum, &code_)) return false;
    view_ = ViewOf(record_);
    return true;
  }
  RecordView& View() { return view_; }
  void Done() {
    success_ = true;
    code_ = rc::kOk;
  }
  // The call named in the record, held for the rest of the message.
  tRMTCall* CallAt(std::size_t offset) {
    // A zero or unknown handle gives null, which the handlers pass on to the blank as it is.
    std::uint32_t handle = view_.U32(offset);
    tObjectManager* registry = ModuleRegistry();
    tRMTCall* call = handle && registry ? registry->GetCallObject(handle) : nullptr;
    // The hold lives in this object and so lasts beyond the operation. There is one slot: a second
    // lookup in the same message would drop the first call's hold.
    if (call) call_hold_.emplace(call);
    return call;
  }
  char LetterAt(std::size_t offset) { return static_cast<char>(view_.U8(offset)); }
  // The answer overwrites the field at 9, where a letter or call handle came in, so arguments have
  // to be read before this.
  void PutBool(bool value) { view_.SetI32(kArg, value ? 1 : 0); }

  tRMTBlank& blank_;
  void* record_;
  ResultCode& code_;
  bool& success_;

 private:
  RecordView view_{nullptr, 0};
  std::optional<tObjectHold> call_hold_;
};

void SaveText(BlankMessage& m) {
  if (!m.Check(kSaveTextMinimum)) return;
  RecordView& r = m.View();
  std::int32_t room = r.I32(kArg);
  // Room is the host's claim and is checked against the record before any text is written: a room
  // of 100 needs 13 + 100 = 113 bytes.
  if (room < 0 || !r.Contains(kSaveTextBuffer, room)) {
    m.code_ = rc::kTooShort;
    return;
  }
  std::int32_t length = room;
  ResultCode op_code = rc::kOk;
  bool copied = m.blank_.SaveToBuffer(reinterpret_cast<char*>(r.data() + kSaveTextBuffer), length,
                                      &op_code);
  // Written back on failure too, so the host reads whatever length the save left there.
  r.SetI32(kArg, length);
  m.success_ = copied;
  m.code_ = copied ? rc::kOk : op_code;
}

void DialAddresses(BlankMessage& m) {
  if (!m.Check(kDialListMinimum)) return;
  RecordView& r = m.View();
  tRMTDialAddressList* list = m.blank_.GetDialAddressList(m.LetterAt(kArg));
  // Zeroed first so that a party without a list answers a zero at the head of the data instead of
  // the bytes the host sent; that case still counts as success.
  r.SetI32(kDialListData, 0);
  if (list) {
    const auto& data = list->Data();
    r.SetBytes(kDialListData,
               std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  }
  m.Done();
}

void UserConference(BlankMessage& m) {
  if (!m.Check(kUserConferenceMinimum)) return;
  RecordView& r = m.View();
  std::int32_t count = r.I32(kUcCount);
  // The product is taken in 64 bits: a count of 1073741824 times 4 is 4294967296, which does not
  // fit 32 bits. A count of 3 needs 18 + 12 = 30 bytes.
  if (count < 0 || !r.Contains(kUcValues, static_cast<std::int64_t>(count) * 4)) {
    m.code_ = rc::kTooShort;
    return;
  }
  // Sized after the check, so the count is bounded by what the record holds. The blank gets this
  // copy of the values, not a view into the record.
  std::vector<std::int32_t> values(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) values[i] = r.I32(kUcValues + 4 * i);
  m.blank_.UserConferenceInfo(r.I32(kArg), values, r.U8(kUcFlag));
  m.Done();
}

// Messages without a record of their own: the operation runs, then true, 0.
template <class Op>
void Plain(BlankMessage& m, Op op) {
  // No Check here, so the record may be absent and must not be read. If the operation throws, Done
  // is skipped and HandleBlankMessage answers the failure.
  op();
  m.Done();
}

// Messages with one int32 answer at 9.
template <class Op>
void BoolAnswer(BlankMessage& m, Op op) {
  if (!m.Check(kInt32Minimum)) return;
  // The operation runs before the answer is stored, so its lambda can still read a letter or
  // handle from 9. False is a valid answer: success is true, code 0 and the field 0.
  m.PutBool(op());
  m.Done();
}

// Picks the operation by message number. Apart from the two property cases, those that use a
// record check it before calling the blank, so a refused record leaves the blank uncalled.
void Serve(BlankMessage& m, std::uint32_t message) {
  tRMTBlank& b = m.blank_;
  switch (message) {
    case PT_MSG_BLANK_SAVE_TEXT:
      SaveText(m);
      break;
    case PT_MSG_BLANK_GET_PROPERTY:
      // The raw record and the code go straight to the blank; the code reads "not handled" until
      // the blank changes it.
      m.success_ = b.GetProperty(m.record_, &m.code_);
      break;
    case PT_MSG_BLANK_SET_PROPERTY:
      m.success_ = b.SetProperty(m.record_, &m.code_);
      break;
    case PT_MSG_BLANK_READY_TO_CONNECT:
      BoolAnswer(m, [&] { return b.IsReadyToConnect(); });
      break;
    case PT_MSG_BLANK_CAN_CONNECT_PARTY:
      BoolAnswer(m, [&] { return b.CanConnectParty(m.LetterAt(kArg)); });
      break;
    case PT_MSG_BLANK_HAS_CALL:
      BoolAnswer(m, [&] { return b.HasCall(m.LetterAt(kArg)); });
      break;
    case PT_MSG_BLANK_TRANSLATE_NUMBER: {
      if (!m.Check(kTranslateMinimum)) return;
      RecordView& r = m.View();
      std::string first, second, third;
      b.TranslateNumber(r.CountedText(kArg, kNumberWidth), first, second, third);
      // The forms are crossed against their order in the call: second goes to 74, first to 139.
      // The record has no field for third.
      r.SetCountedText(kTranslateOut74, kNumberWidth, second);
      r.SetCountedText(kTranslateOut139, kNumberWidth, first);
      m.Done();
      break;
    }
    case PT_MSG_BLANK_REFRESH_STATE:
      Plain(m, [&] { b.RefreshWindowState(); });
      break;
    case PT_MSG_BLANK_REFRESH_WINDOW:
      Plain(m, [&] { b.RefreshWindow(); });
      break;
    case PT_MSG_BLANK_TIMER:
      Plain(m, [&] { b.OnTimer(); });
      break;
    case PT_MSG_BLANK_HOST_NOTICE:
      if (!m.Check(kInt32Minimum)) return;
      b.OnHostNotice(m.View().I32(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_ATTACHED:
      if (!m.Check(kInt32Minimum)) return;
      b.LogCallAttached(m.CallAt(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_DETACHED:
      if (!m.Check(kInt32Minimum)) return;
      b.LogCallDetached(m.CallAt(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_STATE:
      // Handle at 9 and a 32-bit value at 13, so 13 + 4 = 17 bytes.
      if (!m.Check(17)) return;
      b.CallStateChanged(m.CallAt(kArg), m.View().I32(13));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_TARIFF:
      if (!m.Check(kInt32Minimum)) return;
      b.CallTariffChanged(m.CallAt(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_RELEASED:
      if (!m.Check(kInt32Minimum)) return;
      b.CallReleased(m.CallAt(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_CODE:
      if (!m.Check(kInt32Minimum)) return;
      b.GetCallCode(m.CallAt(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_CALL_ANSWERED:
      BoolAnswer(m, [&] { return b.CallAnswered(m.CallAt(kArg)); });
      break;
    case PT_MSG_BLANK_DIAL_ADDRESSES:
      DialAddresses(m);
      break;
    case PT_MSG_BLANK_BEFORE_TALK:
      BoolAnswer(m, [&] { return b.BeforeTalk(); });
      break;
    case PT_MSG_BLANK_PREPARE_DIAL:
      Plain(m, [&] { b.PrepareDial(); });
      break;
    case PT_MSG_BLANK_CHECK_TIME_LIMIT:
      BoolAnswer(m, [&] { return b.CheckTimeLimit(); });
      break;
    case PT_MSG_BLANK_RESET_DIAL:
      Plain(m, [&] { b.ResetDial(); });
      break;
    case PT_MSG_BLANK_CAN_CONTINUE_TALK:
      BoolAnswer(m, [&] { return b.CanContinueTalk(); });
      break;
    case PT_MSG_BLANK_RETARIFF_TALK:
      Plain(m, [&] { b.RetariffTalk(); });
      break;
    case PT_MSG_BLANK_TALK_CHECKPOINT:
      if (!m.Check(kInt32Minimum)) return;
      b.TalkCheckpoint(m.View().U8(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_TALK_ENDED:
      if (!m.Check(14)) return;
      b.TalkEnded(m.View().I32(kArg), m.View().U8(13));
      m.Done();
      break;
    case PT_MSG_BLANK_SHOW_IN_WINDOW: {
      if (!m.Check(kInt32Minimum)) return;
      b.ShowInWindow(m.View().I32(kArg));
      // Asked after the showing, so the handle is that of the window the blank has by then, 0 for
      // none; it replaces the argument at 9.
      tOrderWindow* window = b.GetWindow();
      m.View().SetU32(kArg, window ? window->Handle() : 0);
      m.Done();
      break;
    }
    case PT_MSG_BLANK_HIDE_WINDOW:
      Plain(m, [&] { b.HideWindow(); });
      break;
    case PT_MSG_BLANK_KIND_TEXT:
      if (!m.Check(kKindTextMinimum)) return;
      m.View().SetCountedText(13, kTextWidth, b.GetKindText(m.View().I32(kArg)));
      m.Done();
      break;
    case PT_MSG_BLANK_PARTY_TEXT:
      if (!m.Check(kPartyTextMinimum)) return;
      m.View().SetCountedText(14, kTextWidth,
                              b.GetPartyText(m.LetterAt(13), m.View().I32(kArg)));
      m.Done();
      break;
    case PT_MSG_BLANK_RESYNC_TARIFF:
      Plain(m, [&] { b.ResyncTariff(); });
      break;
    case PT_MSG_BLANK_CALL_INFO:
      if (!m.Check(kInt32Minimum)) return;
      b.CallInfoChanged(m.CallAt(kArg));
      m.Done();
      break;
    case PT_MSG_BLANK_HOST_FLAGS:
      if (!m.Check(kInt32Minimum)) return;
      m.View().SetI32(kArg, b.GetHostFlags());
      m.Done();
      break;
    case PT_MSG_BLANK_CAN_ARCHIVE:
      BoolAnswer(m, [&] { return b.CanArchive(); });
      break;
    case PT_MSG_BLANK_CAN_ANNUL:
      BoolAnswer(m, [&] { return b.CanAnnul(); });
      break;
    case PT_MSG_BLANK_CAN_POSTPONE:
      BoolAnswer(m, [&] { return b.CanPostpone(); });
      break;
    case PT_MSG_BLANK_ARCHIVE:
      // Permission is asked again here, whatever the host asked before, and the short circuit
      // keeps a refused blank from being archived. Refusal reads as 0 with success true; annulling
      // and postponing follow the same pattern.
      BoolAnswer(m, [&] { return b.CanArchive() && b.Archive(0); });
      break;
    case PT_MSG_BLANK_ANNUL:
      BoolAnswer(m, [&] { return b.CanAnnul() && b.Annul(0); });
      break;
    case PT_MSG_BLANK_POSTPONE:
      BoolAnswer(m, [&] { return b.CanPostpone() && b.Postpone(); });
      break;
    case PT_MSG_BLANK_USER_CONFERENCE:
      UserConference(m);
      break;
    // PT_MSG_BLANK_CONFERENCE_STATE is answered on the dispatcher's path
    // (frame/blank_state_question.h).
    case PT_MSG_BLANK_CALL_JOINED:
      BoolAnswer(m, [&] { return b.CallJoined(m.CallAt(kArg)); });
      break;
    default:
      break;
  }
}

}  // namespace

// Sets the worst answer first and improves it step by step, so an early return leaves the right
// code: "not found" until the blank is found, "not handled" until an operation answers. Exceptions
// end here as a failure code.
void HandleBlankMessage(std::uintptr_t handle, std::uint32_t message, void* record,
                        ResultCode& code, bool& success) {
  code = rc::kNotFound;
  success = false;
  if (handle == 0) {
    // Handle 0 names no blank. The hide message then goes to the module's main window, and even
    // when that works the host still gets "not found".
    if (message == PT_MSG_BLANK_HIDE_WINDOW) {
      try {
        if (tOrderWindow* window = Plugin().MainWindow) window->Hide();
      } catch (...) {
        // The answer is "not found" either way.
      }
    }
    return;
  }
  tObjectManager* registry = ModuleRegistry();
  tRMTBlank* blank = registry ? registry->FindBlank(handle) : nullptr;
  if (!blank) return;
  code = rc::kNotHandled;
  // The blank stays whole for the whole operation, whatever the host releases
  // while the operation waits for it.
  tObjectHold hold(blank);
  try {
    // Destroyed before the hold above, so a call taken by the message is let go while the blank is
    // still held, also after a throw.
    BlankMessage m(*blank, record, code, success);
    Serve(m, message);
  } catch (...) {
    success = false;
    code = rc::kFailed;
  }
}

}  // namespace roundup
