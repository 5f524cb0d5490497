/*
 * Plays the host towards a loaded module: it sends the module messages and answers the requests
 * the module makes while it works on them. Send passes a message in, and the module calls back
 * through Callback into HandleRequest, which logs the request, runs re-entries and injected
 * faults, and lets Serve or ServeQuery find the handler. Two counters govern nesting: depth_
 * counts requests being answered, message_depth_ messages being processed. Releases and events
 * that must wait are held back until these return to zero. Load, Start, Stop and Unload follow in
 * that order, and only one emulator at a time may have a module started.
 */
#include "host/emulator.h"

#include <algorithm>
#include <cstring>

#include "base/win1251.h"
#include "host/catalog.h"
#include "host/message_layouts.h"
#include "host/query_layouts.h"
#include "host/request_layouts.h"

namespace roundup::host {
namespace {

// The callback given to the module carries no pointer to an emulator, so Callback finds its
// instance here.
Emulator* g_started = nullptr;

// Built on first use and shared by all emulators, so handlers keep their state in the model they
// are given, not in the table.
const RequestTable& Handlers() {
  static const RequestTable table = [] {
    RequestTable t;
    AddModuleRequests(t);
    AddSessionRequests(t);
    AddCallRequests(t);
    AddBlankRequests(t);
    AddConnectionRequests(t);
    return t;
  }();
  return table;
}

const QueryTable& QueryHandlers() {
  static const QueryTable table = [] {
    QueryTable t;
    AddDirectoryQueries(t);
    AddTariffQueries(t);
    return t;
  }();
  return table;
}

// Copied bytewise because the module's record need not be aligned. The record must not be null and
// must have at least its four size bytes.
std::uint32_t StatedSize(const void* record) {
  std::uint32_t size = 0;
  std::memcpy(&size, record, 4);
  return size;
}

std::vector<std::uint8_t> Bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return std::vector<std::uint8_t>(p, p + n);
}

// How far the host may touch a request's record. The size field, except for
// the information text, whose header states 14 while the module's buffer and
// capacity say how much room the answer has.
std::size_t Extent(std::uint32_t number, void* record) {
  std::uint32_t stated = StatedSize(record);
  // The length field is read through a view of 13 bytes, so a shorter record falls back to its
  // stated size.
  if (number == PT_REQ_CALL_INFO_TEXT && stated >= 13) {
    std::int32_t capacity = RecordBytes(record, 13).I32(rq::info_text::kLength.offset);
    // The capacity is the module's word as well and is bounded before use. A record stating 14
    // with a capacity of 200 may be touched up to kTextOffset + 200; a capacity of zero or less
    // leaves it at 14.
    if (capacity > 0 && capacity <= (1 << 20))
      return std::max<std::size_t>(stated, rq::info_text::kTextOffset + capacity);
  }
  return stated;
}

// No request of the interface comes near this; a size field beyond it is
// garbage, and the host must not read that far on its word.
constexpr std::uint32_t kLargestRecord = 1u << 20;

std::string Hex(std::uint32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", n);
  return buf;
}

}  // namespace

Emulator::Emulator(ExchangeModel model) : model_(std::move(model)) {
  clock_.Set(model_.clock_start > 0 ? model_.clock_start : HostClock::SystemNow());
}

// The module has to be finalised before its library is closed, which Unload takes care of.
Emulator::~Emulator() { Unload(); }

// A module that is still loaded is stopped and closed first. On failure no module remains, and
// error_ holds the reason.
bool Emulator::Load(const std::string& module_path) {
  Unload();
  error_.clear();
  module_ = Module::Load(module_path, &error_);
  return module_ != nullptr;
}

InitializeAnswer Emulator::Start(std::uintptr_t owner_window) {
  InitializeAnswer out;
  if (!module_) {
    error_ = "no module is loaded";
    return out;
  }
  // A second emulator is refused because requests could reach only one of them through g_started.
  if (g_started && g_started != this) {
    error_ = "another emulator has a module started";
    return out;
  }
  // The module may ask the host already inside PT_Initialize.
  g_started = this;
  out = module_->Initialize(owner_window, &Emulator::Callback);
  start_answer_ = out;
  started_ = out.ok();
  // A module that refuses to start is unloaded by the workstation, never
  // finalised.
  if (!started_) g_started = nullptr;
  return out;
}

// Does nothing unless a module is started, so it may be called twice.
ExportAnswer Emulator::Stop() {
  ExportAnswer out;
  if (!module_ || !started_) return out;
  // g_started is cleared only afterwards, so requests the module makes while finalising still
  // reach this emulator.
  out = module_->Finalize();
  started_ = false;
  if (g_started == this) g_started = nullptr;
  return out;
}

void Emulator::Unload() {
  if (started_) Stop();
  module_.reset();
}

void Emulator::ClearHooks() {
  request_hooks_.clear();
  query_hooks_.clear();
}

void Emulator::AddViolation(const std::string& text) { violations_.push_back(text); }

// The pointers lead into requests_ itself, so they hold only as long as its elements stay in
// place.
std::vector<const RequestEvent*> Emulator::RequestsNumbered(std::uint32_t number) const {
  std::vector<const RequestEvent*> out;
  for (const auto& e : requests_)
    if (e.number == number) out.push_back(&e);
  return out;
}

// The code is noted once ServeQuery has read it. A query refused before that, for instance by a
// request fault or a bad envelope, is not found here.
std::vector<const RequestEvent*> Emulator::Queries(std::int32_t code) const {
  std::vector<const RequestEvent*> out;
  for (const auto& e : requests_)
    if (e.query_code && *e.query_code == code) out.push_back(&e);
  return out;
}

// ---- messages --------------------------------------------------------------------

namespace {
// Counts down in the destructor because HandleRequest can leave by an exception.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};
}  // namespace

// The module answers in the record itself, so the caller reads the results from the record it
// passed. Without a loaded module the message is traced and a default answer returned.
ExportAnswer Emulator::Send(std::uintptr_t handle, std::uint32_t message, Record& record) {
  MessageTrace t;
  t.depth = depth_;
  t.handle = handle;
  t.number = message;
  t.has_record = true;
  t.before = record.bytes();
  if (trace_) trace_->MessageSent(t);
  if (!module_) return t.answer;
  ++message_depth_;
  t.answer = module_->ProcessMessage(handle, message, record.data());
  --message_depth_;
  // The host's view must be up to date before the held-back releases and events below send further
  // messages.
  Follow(handle, message, t.answer);
  t.after = record.bytes();
  if (trace_) trace_->MessageAnswered(t);
  // The two conditions differ. If the module, inside message A, makes a request during which the
  // host sends B, both counters are still 1 when B returns, and nothing is let out until A is
  // back. In a request made outside any message, message_depth_ is 0 after B and events go out,
  // while releases still wait for the request to end.
  ReleasePending();
  if (message_depth_ == 0) DeliverEvents();
  return t.answer;
}

ExportAnswer Emulator::SendWithoutRecord(std::uintptr_t handle, std::uint32_t message) {
  return SendRaw(handle, message, nullptr);
}

// Takes a bare pointer, which may be null, and does not know the size behind it, so the trace gets
// no bytes before or after. The steps otherwise match those of Send and must stay in the same
// order.
ExportAnswer Emulator::SendRaw(std::uintptr_t handle, std::uint32_t message, void* record) {
  MessageTrace t;
  t.depth = depth_;
  t.handle = handle;
  t.number = message;
  t.has_record = record != nullptr;
  if (trace_) trace_->MessageSent(t);
  if (!module_) return t.answer;
  ++message_depth_;
  t.answer = module_->ProcessMessage(handle, message, record);
  --message_depth_;
  Follow(handle, message, t.answer);
  if (trace_) trace_->MessageAnswered(t);
  ReleasePending();
  if (message_depth_ == 0) DeliverEvents();
  return t.answer;
}

// For handlers that want an object released while the module is still inside a request: releasing
// at once would send the release message into the middle of that work. A zero handle is ignored.
void Emulator::ReleaseAfterMessage(Handle module_handle) {
  if (module_handle) pending_releases_.push_back(module_handle);
}

void Emulator::ReleasePending() {
  if (depth_ != 0 || pending_releases_.empty()) return;
  std::vector<Handle> due;
  // Release sends a message and so comes back to this method. With the list emptied first, the
  // inner call finds nothing to repeat, and handles added meanwhile go to a fresh list instead of
  // the one being walked.
  due.swap(pending_releases_);
  for (Handle handle : due) {
    if (trace_) trace_->Note(depth_, "the host lets go of the closed blank");
    Release(handle);
  }
}

// Which blank the order window shows, as the host learns it from its own
// messages.
void Emulator::Follow(std::uintptr_t handle, std::uint32_t message, const ExportAnswer& answer) {
  // A message the module refused changes nothing in the host's view.
  if (!answer.ok()) return;
  switch (message) {
    case PT_MSG_BLANK_SHOW_IN_WINDOW:
      window_blank_ = static_cast<Handle>(handle);
      break;
    case PT_MSG_BLANK_HIDE_WINDOW:
    case PT_MSG_WINDOW_HIDE:
    case PT_MSG_WINDOW_SHOW_STORED:
      window_blank_ = 0;
      break;
    case PT_MSG_RELEASE_OBJECT:
      // Compared first, so releasing another blank leaves the one in the window alone.
      if (handle == window_blank_) window_blank_ = 0;
      // However it was released (a step, a re-entry rule), the blank is gone.
      if (HostBlank* b = model_.FindBlankByModuleHandle(static_cast<Handle>(handle))) b->module_handle = 0;
      break;
    default:
      break;
  }
}

// Creates the module's object for a host blank. An unknown handle gets a new blank in the current
// session with the handle as its low key; a known one is offered to the module again with its keys
// and stored text.
CreatedBlank Emulator::CreateBlank(Handle host_handle) {
  HostBlank* blank = model_.FindBlank(host_handle);
  if (!blank) {
    HostBlank fresh;
    fresh.host_handle = host_handle;
    fresh.session = model_.current_session;
    fresh.key_low = static_cast<std::int32_t>(host_handle);
    fresh.key_high = 0;
    blank = &model_.blanks.emplace(host_handle, fresh).first->second;
  }
  // Number and time are given once. A blank that already has them keeps them when it is created
  // again.
  if (blank->order_number < 0) blank->order_number = model_.next_order_number++;
  if (blank->order_time == 0) blank->order_time = clock_.now();
  namespace cb = ms::create_blank;
  const std::string& data = blank->stored_text;
  // The stored text follows the fixed part: 20 bytes of text make a record of kMinimum + 20, with
  // length 20 and data offset kMinimum. Without text, length and offset are left unset.
  Record record(cb::kMinimum + data.size());
  RecordBytes r = record.view();
  r.PutU32(cb::kHostHandle.offset, host_handle);
  r.PutU32(cb::kSession.offset, blank->session);
  r.PutI32(cb::kKeyLow.offset, blank->key_low);
  r.PutI32(cb::kKeyHigh.offset, blank->key_high);
  if (!data.empty()) {
    r.PutI32(cb::kData.offset, static_cast<std::int32_t>(data.size()));
    r.PutI32(cb::kDataOffset.offset, static_cast<std::int32_t>(cb::kMinimum));
    r.PutBytes(cb::kMinimum, data.data(), data.size());
  }
  CreatedBlank out;
  out.answer = Send(0, PT_MSG_CREATE_BLANK, record);
  if (out.answer.ok()) out.module_handle = record.view().U32(cb::kBlank.offset);
  // Looked up afresh, because the module may have made requests during the message that changed
  // the blanks.
  if (HostBlank* b = model_.FindBlank(host_handle)) b->module_handle = out.module_handle;
  return out;
}

// Reads a text of unknown length in two messages. The first offers room for one byte, and the
// module puts the length it needs into the length field; the second offers exactly that much.
std::optional<std::string> Emulator::ReadFieldText(Handle module_handle) {
  namespace ft = ms::field_text;
  Record probe(ft::kMinimum);
  probe.SetI32(ft::kLength.offset, 1);
  ExportAnswer first = Send(module_handle, PT_MSG_BLANK_SAVE_TEXT, probe);
  std::int32_t length = probe.I32(ft::kLength.offset);
  // A text of at most one byte has already arrived with the first message.
  if (first.ok() && length <= 1) {
    return std::string(reinterpret_cast<const char*>(probe.bytes().data()) + ft::kTextOffset,
                       static_cast<std::size_t>(std::max(length, 0)));
  }
  // The length comes from the module and decides how much is allocated, so anything negative or
  // above 64 MiB is given up.
  if (length < 0 || length > (64 << 20)) return std::nullopt;
  Record full(ft::kTextOffset + static_cast<std::size_t>(length));
  full.SetI32(ft::kLength.offset, length);
  if (!Send(module_handle, PT_MSG_BLANK_SAVE_TEXT, full).ok()) return std::nullopt;
  // The reported length is held to the room offered: with 120 bytes of room and an answer of 130,
  // only 120 are read, since the record ends there.
  std::int32_t written = std::clamp(full.I32(ft::kLength.offset), 0, length);
  return std::string(reinterpret_cast<const char*>(full.bytes().data()) + ft::kTextOffset,
                     static_cast<std::size_t>(written));
}

ExportAnswer Emulator::Release(std::uintptr_t handle) {
  ExportAnswer out = SendWithoutRecord(handle, PT_MSG_RELEASE_OBJECT);
  if (out.ok())
    if (HostBlank* b = model_.FindBlankByModuleHandle(static_cast<Handle>(handle)))
      b->module_handle = 0;
  return out;
}

namespace {
// The part the call messages have in common: a 13-byte record holding the call's handle.
Record CallRecord(Handle call) {
  Record r(13);
  r.view().PutU32(ms::kCallIn.offset, call);
  return r;
}
}  // namespace

// The model is changed before the message goes out, so requests the module makes while handling it
// already find the call at its party.
ExportAnswer Emulator::AttachCall(Handle module_handle, char party, Handle call) {
  if (HostBlank* b = model_.FindBlankByModuleHandle(module_handle)) b->calls[party] = call;
  if (Call* c = model_.FindCall(call)) c->party = party;
  Record r = CallRecord(call);
  return Send(module_handle, PT_MSG_BLANK_CALL_ATTACHED, r);
}

ExportAnswer Emulator::DetachCall(Handle module_handle, Handle call) {
  Record r = CallRecord(call);
  // The other way round from AttachCall: the call stays linked while the module handles the
  // message, and the links go afterwards, whatever the answer was.
  ExportAnswer out = Send(module_handle, PT_MSG_BLANK_CALL_DETACHED, r);
  if (HostBlank* b = model_.FindBlankByModuleHandle(module_handle))
    std::erase_if(b->calls, [&](const auto& kv) { return kv.second == call; });
  if (Call* c = model_.FindCall(call)) c->party = ' ';
  return out;
}

ExportAnswer Emulator::AnswerCall(Handle module_handle, Handle call,
                                  std::optional<Record>* answered) {
  // State, phase and start time are set first, so the module sees a running talk if it asks during
  // the message.
  if (Call* c = model_.FindCall(call)) {
    c->state = kCallStateTalk;
    c->phase = kCallPhaseTalk;
    c->counters.start = clock_.now();
  }
  Record r = CallRecord(call);
  const ExportAnswer answer = Send(module_handle, PT_MSG_BLANK_CALL_ANSWERED, r);
  // Handed over as the module left it, even when it refused the message.
  if (answered) *answered = r;
  return answer;
}

ExportAnswer Emulator::ChangeCallState(Handle module_handle, Handle call, std::int32_t state) {
  if (Call* c = model_.FindCall(call)) c->state = state;
  Record r = CallRecord(call);
  r.SetI32(ms::call_state::kValue.offset, state);
  return Send(module_handle, PT_MSG_BLANK_CALL_STATE, r);
}

ExportAnswer Emulator::ReleaseCall(Handle module_handle, Handle call) {
  if (Call* c = model_.FindCall(call)) {
    c->state = kCallStateReleased;
    c->phase = 0;
    c->counters.end = clock_.now();
    // Comes before the release message, so the member lists queued for the module no longer
    // contain this channel.
    LeaveUserConferences(*this, model_, c->channel);
  }
  Record r = CallRecord(call);
  return Send(module_handle, PT_MSG_BLANK_CALL_RELEASED, r);
}

// Moves the clock one second at a time with a timer message after each step: 3 seconds give three
// messages, each seeing its own time. Zero or less does nothing.
void Emulator::Tick(Handle module_handle, int seconds) {
  for (int i = 0; i < seconds; ++i) {
    clock_.Advance(1);
    SendWithoutRecord(module_handle, PT_MSG_BLANK_TIMER);
  }
}

// ---- requests --------------------------------------------------------------------

std::uint8_t PT_CALL Emulator::Callback(std::int32_t kind_code, std::uintptr_t handle,
                                        std::uint32_t request, void* record,
                                        std::int32_t* result) {
  // Reached when the module calls outside the span from Start to Stop. The result pointer may be
  // null here as everywhere else.
  if (!g_started) {
    if (result) *result = PT_RC_HOST_UNREACHABLE;
    return 0;
  }
  return g_started->HandleRequest(kind_code, handle, request, record, result);
}

// Takes one request from log entry to answer. The event is stored before anything is served, so
// nested requests are logged after it in order of arrival, and it is completed at the end.
std::uint8_t Emulator::HandleRequest(std::int32_t kind_code, std::uintptr_t handle,
                                     std::uint32_t number, void* record, std::int32_t* result) {
  DepthGuard guard(depth_);
  std::size_t extent = 0;
  {
    RequestEvent event;
    event.sequence = ++sequence_;
    event.depth = depth_;
    event.kind_code = kind_code;
    event.handle = handle;
    event.number = number;
    event.has_record = record != nullptr;
    if (record) {
      event.stated_size = StatedSize(record);
      // A size beyond kLargestRecord gives an extent of 0, so no byte past the size field is read;
      // the request is refused just below.
      extent = event.stated_size > kLargestRecord ? 0 : Extent(number, record);
      event.before = Bytes(record, extent);
    }
    requests_.push_back(std::move(event));
  }
  if (record && extent == 0 && requests_.back().stated_size > kLargestRecord) {
    AddViolation(RequestLabel(number) + ": a record stating " +
                 std::to_string(requests_.back().stated_size) + " bytes");
    requests_.back().note = "refused: the record's size field is not believable";
    requests_.back().finished = true;
    if (result) *result = PT_RC_NOT_HANDLED;
    return 0;
  }
  // Requests nested inside this one append to requests_, which may move its elements. The index
  // stays valid where a reference kept across those calls might not.
  const std::size_t index = requests_.size() - 1;
  if (trace_) trace_->RequestReceived(requests_[index]);
  // Handles are 32-bit values, zero-extended in a pointer-sized argument;
  // anything wider is not a handle the host ever gave (a freed object's
  // memory read as one, for instance).
  if (handle > UINT32_MAX)
    AddViolation(RequestLabel(number) + ": handle " + std::to_string(handle) +
                 " is not a 32-bit value");

  RequestContext context{{*this, model_, {}}};
  context.kind_code = kind_code;
  context.handle = static_cast<Handle>(handle);
  context.number = number;
  context.record = record;
  // The view is limited to the extent, so handlers cannot go beyond what the host may touch.
  // Without a record it stays empty.
  if (record) context.rec = RecordBytes(record, extent);

  // Runs before the fault check and the handler, so the module is re-entered while its request is
  // still unanswered, and the handler then sees whatever the re-entry changed.
  RunReentries(context);

  bool answer = false;
  bool raise = false;
  std::string raise_text;
  // Asked once per request, after the re-entries. Requests made during those have consulted the
  // rules before this one.
  FaultRule rule = faults_.TakeRequest(number);
  if (rule.fault == Fault::kRefuse) {
    context.note = "refused (injected fault)";
    requests_[index].fault = Fault::kRefuse;
  } else if (rule.fault == Fault::kRaise) {
    raise = true;
    raise_text = "the host raised inside request " + Hex(number);
    context.note = "raised (injected fault)";
    requests_[index].fault = Fault::kRaise;
  } else {
    // Whatever a handler throws ends here. HostRaised is a planned failure that the module is
    // meant to see and is thrown again at the end; the others become violations and a plain
    // refusal.
    try {
      answer = Serve(context, requests_[index]);
    } catch (const HostRaised& e) {
      raise = true;
      raise_text = e.what();
      requests_[index].fault = Fault::kRaise;
    } catch (const ProtocolViolation& e) {
      AddViolation(RequestLabel(number) + ": " + e.what());
      context.note = std::string("refused: ") + e.what();
      answer = false;
    } catch (const RecordRangeError& e) {
      AddViolation(RequestLabel(number) + ": " + e.what());
      context.note = std::string("refused: ") + e.what();
      answer = false;
    } catch (const std::exception& e) {
      AddViolation(RequestLabel(number) + ": emulator failure: " + e.what());
      context.note = std::string("emulator failure: ") + e.what();
      answer = false;
    }
  }
  // A raise outranks the answer; a refusal and a failed handler both give PT_RC_NOT_HANDLED.
  std::int32_t code = raise ? PT_RC_EXCEPTION : answer ? PT_RC_OK : PT_RC_NOT_HANDLED;
  if (result) *result = code;
  // Taken only now, when no nested request can move the element any more.
  RequestEvent& event = requests_[index];
  event.answer = answer;
  event.result = code;
  event.note = context.note;
  if (record) event.after = Bytes(record, extent);
  event.finished = true;
  if (trace_) trace_->RequestAnswered(event);
  // Comes last, so that the result code, the log entry and the trace are complete before the
  // exception passes into the module.
  if (raise) throw HostRaised(raise_text);
  return answer ? 1 : 0;
}

// Translates the handle of a request into the one the module knows. For a blank that is its module
// handle, which is 0 while the module has no object for it; other handles pass through unchanged.
std::uintptr_t Emulator::RequestObject(const RequestContext& request) const {
  auto blank = model_.blanks.find(request.handle);
  if (blank != model_.blanks.end()) return blank->second.module_handle;
  return request.handle;
}

void Emulator::RunReentries(const RequestContext& context) {
  if (reentry_.empty()) return;
  std::optional<std::int32_t> query;
  namespace qe = rq::query_envelope;
  // The query has not been unpacked yet, so its code is read straight from the envelope, provided
  // it lies within the record. Otherwise rules are chosen by request number alone.
  if (context.number == PT_REQ_QUERY && context.rec.Fits(qe::kQueryOffset + qr::kCode.offset, 4))
    query = context.rec.I32(qe::kQueryOffset + qr::kCode.offset);
  for (const ReentryRule& rule : reentry_.Take(context.number, query)) {
    if (trace_) trace_->Note(depth_, "host re-enters: " + rule.label);
    try {
      rule.action(*this, context);
    } catch (const std::exception& e) {
      AddViolation(RequestLabel(context.number) + ": re-entry \"" + rule.label +
                   "\" failed: " + e.what());
    }
  }
}

// Checks a request against the catalogue and passes it to a hook or handler. A wrong size is noted
// as a violation but still served; only an unknown number, a missing record or a missing handler
// stops it here.
bool Emulator::Serve(RequestContext& context, RequestEvent& event) {
  const std::uint32_t number = context.number;
  const CatalogEntry* entry =
      FindRequest(number, context.record ? event.stated_size : 0);
  if (!entry) throw ProtocolViolation("not a request of the interface");
  const Layout& layout = entry->layout;
  if (layout.size == 0 && context.record)
    AddViolation(RequestLabel(number) + ": a record of " + std::to_string(event.stated_size) +
                 " bytes where the layout has none");
  if (layout.size != 0) {
    if (!context.record) throw ProtocolViolation("no record where the layout has one");
    // A positive layout size is exact, 0 means no record, and a negative one means open-ended with
    // a minimum. So a request fixed at 13 bytes that states 14 is noted, while an open-ended one
    // with minimum 13 may state 14.
    bool size_ok = layout.size > 0 ? event.stated_size == static_cast<std::uint32_t>(layout.size)
                                   : event.stated_size >= layout.minimum;
    if (!size_ok)
      AddViolation(RequestLabel(number) + ": record of " + std::to_string(event.stated_size) +
                   " bytes, the layout has " + std::to_string(layout.size > 0 ? layout.size : static_cast<std::int32_t>(layout.minimum)));
  }
  // A hook that answers replaces the handler; one that returns nothing lets the normal path go on.
  if (auto hook = request_hooks_.find(number); hook != request_hooks_.end()) {
    if (std::optional<bool> answer = hook->second(context)) return *answer;
  }
  // Queries and the error text need the emulator itself and are not looked up in the table.
  if (number == PT_REQ_QUERY) return ServeQuery(context, event);
  if (number == PT_REQ_ERROR_TEXT) return AnswerErrorText(context);
  auto handler = Handlers().find(number);
  if (handler == Handlers().end()) throw ProtocolViolation("no handler");
  return handler->second(context);
}

// Unpacks the query inside the envelope, serves it and writes status and result back. The returned
// value only says whether the request was answered: a query that failed still returns true, with
// its failure in the record.
bool Emulator::ServeQuery(RequestContext& envelope, RequestEvent& event) {
  namespace qe = rq::query_envelope;
  RecordBytes& rec = envelope.rec;
  const std::int32_t query_size = rec.I32(qe::kQuerySize.offset);
  // Must precede the view built below: the size has to cover the query header, which also rules
  // out negative values, and must stay within the record.
  if (query_size < static_cast<std::int32_t>(qr::kHeaderSize) ||
      !rec.Fits(qe::kQueryOffset, static_cast<std::size_t>(query_size)))
    throw ProtocolViolation("a query of " + std::to_string(query_size) +
                            " bytes does not fit its envelope of " +
                            std::to_string(event.stated_size) + " bytes");
  // A mismatch here or in the checks below is noted without refusing the query, since the bytes
  // needed are known to be there.
  if (event.stated_size != static_cast<std::uint32_t>(query_size) + qe::kOverhead)
    AddViolation("query envelope of " + std::to_string(event.stated_size) +
                 " bytes for a query of " + std::to_string(query_size));
  QueryContext q{{*this, model_, {}}};
  // A view of the envelope's own bytes, not a copy, so what a query handler writes is in the
  // module's record at once.
  q.q = RecordBytes(rec.data() + qe::kQueryOffset, static_cast<std::size_t>(query_size));
  if (q.q.U32(qr::kSize.offset) != static_cast<std::uint32_t>(query_size))
    AddViolation("query record states " + std::to_string(q.q.U32(qr::kSize.offset)) +
                 " bytes, its envelope " + std::to_string(query_size));
  q.code = q.q.I32(qr::kCode.offset);
  event.query_code = q.code;
  q.key_low = q.q.I32(qr::kKeyLow.offset);
  q.key_high = q.q.I32(qr::kKeyHigh.offset);
  const std::string label = QueryLabel(q.code);
  if (q.q.I32(qr::kLimit.offset) != 2147483647)
    AddViolation(label + ": limit " + std::to_string(q.q.I32(qr::kLimit.offset)));
  // The values a query must carry when it is sent; the host overwrites both fields with its answer
  // below.
  if (q.q.I32(qr::kStatus.offset) != 1 || q.q.I32(qr::kResult.offset) != 3)
    AddViolation(label + ": sent with status " + std::to_string(q.q.I32(qr::kStatus.offset)) +
                 " and result " + std::to_string(q.q.I32(qr::kResult.offset)));
  const CatalogEntry* entry = FindQuery(q.code, static_cast<std::uint32_t>(query_size));
  if (!entry) throw ProtocolViolation("unknown query code " + std::to_string(q.code));
  if (entry->layout.size > 0 && entry->layout.size != query_size)
    AddViolation(label + ": record of " + std::to_string(query_size) + " bytes, the layout has " +
                 std::to_string(entry->layout.size));

  FaultRule rule = faults_.TakeQuery(q.code);
  // Refuses the whole request, leaving status and result as the module sent them, whereas
  // kFailQuery answers it with the rule's status and result.
  if (rule.fault == Fault::kRefuse) {
    envelope.note = "refused (injected fault)";
    event.fault = Fault::kRefuse;
    return false;
  }
  if (rule.fault == Fault::kRaise) {
    envelope.note = "raised (injected fault)";
    // HandleRequest catches this, marks the event and raises it to the module.
    throw HostRaised("the host raised inside " + label);
  }
  if (rule.fault == Fault::kFailQuery) {
    event.fault = Fault::kFailQuery;
    q.Fail(rule.status, rule.result);
    q.note = "failed (injected fault)";
  } else {
    bool handled = false;
    if (auto hook = query_hooks_.find(q.code); hook != query_hooks_.end())
      handled = hook->second(q);
    // A hook returning false hands the query on to its normal handler, which then sees what the
    // hook may have written.
    if (!handled) {
      auto handler = QueryHandlers().find(q.code);
      if (handler == QueryHandlers().end()) throw ProtocolViolation("no handler for " + label);
      handler->second(q);
    }
  }
  // Handlers set these in the context, so they are copied into the record only after the handler
  // is done.
  q.q.PutI32(qr::kStatus.offset, q.status);
  q.q.PutI32(qr::kResult.offset, q.result);
  // Keeps the latest status for each key pair, with a later tariff query replacing an earlier one.
  // Failures injected above are kept as well.
  if (IsTariffQuery(q.code)) model_.tariff.last_status[{q.key_low, q.key_high}] = q.status;
  // With the fault switched on, a query of 200 bytes claims to return 4296. Only the number grows;
  // no further bytes are written.
  std::int32_t back = query_size + (faults_.oversized_copy_back ? 4096 : 0);
  rec.PutI32(qe::kQuerySize.offset, back);
  envelope.note = q.note;
  return true;
}

// ---- context helpers ----------------------------------------------------------------

std::string WireContext::Wire(std::string_view utf8) { return Utf8ToCp1251(utf8); }
std::string WireContext::Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// Writes a UTF-8 text in the wire encoding. A chars of 0, or one above the field's width, means
// the full width.
void WireContext::PutText(RecordBytes& rec, const Field& field, std::string_view utf8,
                          std::size_t chars) const {
  if (chars == 0 || chars > field.width) chars = field.width;
  std::string wire = Wire(utf8);
  if (host.faults().unterminated_texts) {
    // Padding up to chars leaves no place for a terminator: with 5 characters, abc becomes abc##.
    wire.resize(std::max(wire.size(), chars), '#');
    rec.PutUnterminated(field.offset, chars, wire);
    return;
  }
  rec.PutText(field.offset, chars, wire);
}

std::string WireContext::GetText(const RecordBytes& rec, const Field& field) {
  return Utf8(rec.Text(field.offset, field.width + 1));
}

// Normally the true number. With the fault on, a room of 10 is answered with 60, more than the
// module has space for.
std::int32_t WireContext::EntryCount(std::int32_t written, std::int32_t room) const {
  return host.faults().excess_entries ? room + 50 : written;
}

// Measures against the extent worked out in HandleRequest, not the size a handler expects. The
// exception ends the handler, and the request is refused.
void RequestContext::NeedRecord(std::uint32_t size) const {
  if (!record) throw ProtocolViolation("no record");
  if (!rec.Fits(0, size))
    throw ProtocolViolation("record of " + std::to_string(rec.limit()) + " bytes, needs " +
                            std::to_string(size));
}

// The same check for the query inside an envelope, whose limit is the query size stated there.
void QueryContext::NeedSize(std::uint32_t size) const {
  if (!q.Fits(0, size))
    throw ProtocolViolation("query record of " + std::to_string(q.limit()) + " bytes, needs " +
                            std::to_string(size));
}

std::int32_t QueryContext::TariffGroup() const {
  // The group sits in the low four bits of the high key, and 15 stands for none: 0x23 gives 3,
  // 0x2F gives -1.
  std::int32_t g = key_high & 0xF;
  return g == 15 ? -1 : g;
}

}  // namespace roundup::host
