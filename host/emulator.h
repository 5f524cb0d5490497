// The emulated operator workstation: loads the module as the workstation does,
// starts it with the host callback, sends it messages, and answers every
// request and query from the exchange model, recording each one. This is the
// API integration tests and roundup-host build on.
//
// One emulator at a time may have a module started: the callback of the
// binary interface carries no context, so it reaches the started emulator
// through one process-wide pointer. All calls happen on one thread, as on the
// workstation; a request handler may send messages back to the module while
// the request is outstanding (Send works at any depth).
//
// The injected "raise" fault throws HostRaised out of the callback. On Linux
// (g++, unwind tables everywhere) it unwinds into the module, whose request
// channel must catch it; a module that lets it reach a noexcept export ends
// the process, which is the failure such a test is there to show. On 32-bit
// Windows, where the emulator and the module each carry their own statically
// linked runtime, an exception cannot cross the boundary at all: use kRefuse
// there. Any other exception inside a handler is the emulator's own failure:
// it is caught in the callback, the request is refused and the reason is kept
// among violations(), so it never crosses into the module.
//
// Re-entry on purpose (Reenter): a rule sends a message or releases an object
// from inside the nth request of a number, before that request is answered.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/exchange_model.h"
#include "host/fault_plan.h"
#include "host/host_clock.h"
#include "host/module.h"
#include "host/record_bytes.h"
#include "host/reentry_plan.h"
#include "host/request_context.h"
#include "host/request_event.h"
#include "host/trace_sink.h"

namespace roundup::host {

struct MessageAnswer : ExportAnswer {};

struct CreatedBlank {
  ExportAnswer answer;
  Handle module_handle = 0;
  bool ok() const { return answer.ok() && module_handle != 0; }
};

class Emulator {
 public:
  explicit Emulator(ExchangeModel model);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // ---- the module --------------------------------------------------------------
  bool Load(const std::string& module_path);  // false: see error()
  const std::string& error() const { return error_; }
  bool loaded() const { return module_ != nullptr; }
  // PT_Initialize with the emulator's callback. Refused (answer 0, result not
  // written) when another emulator has a module started.
  InitializeAnswer Start(std::uintptr_t owner_window = 0x00010010);
  ExportAnswer Stop();  // PT_Finalize
  void Unload();        // stops first when still started
  bool started() const { return started_; }
  const InitializeAnswer& start_answer() const { return start_answer_; }

  // ---- messages to the module -----------------------------------------------
  ExportAnswer Send(std::uintptr_t handle, std::uint32_t message, Record& record);
  ExportAnswer SendWithoutRecord(std::uintptr_t handle, std::uint32_t message);
  // A record the caller owns, passed as it is (it may lie about its size).
  ExportAnswer SendRaw(std::uintptr_t handle, std::uint32_t message, void* record);

  // Object message 2 for a blank the host knows (added to the model with
  // defaults when missing): the model's session, tariff key and stored text.
  CreatedBlank CreateBlank(Handle host_handle);
  // The field text (Windows-1251) by message 0x30001, asking again with the
  // length the module reports; nullopt when the module refuses.
  std::optional<std::string> ReadFieldText(Handle module_handle);
  ExportAnswer Release(std::uintptr_t handle);

  // Host-side events of the switch: each changes the model and tells the blank.
  ExportAnswer AttachCall(Handle module_handle, char party, Handle call);  // 0x30018
  ExportAnswer DetachCall(Handle module_handle, Handle call);              // 0x30019
  // `answered`, when given, gets the record as the module left it (its answer).
  ExportAnswer AnswerCall(Handle module_handle, Handle call,
                          std::optional<Record>* answered = nullptr);  // 0x3001E
  ExportAnswer ChangeCallState(Handle module_handle, Handle call, std::int32_t state);  // 0x3001A
  ExportAnswer ReleaseCall(Handle module_handle, Handle call);             // 0x3001C
  // Moves the host's clock and sends the blank one timer message per second.
  void Tick(Handle module_handle, int seconds);

  // ---- the talk on a blank's connection (talk_driver.cpp) -------------------------
  // The host starts the talk: 0x3000F and 0x30020 must answer true, then the
  // connection talks (state 1) and 0x30025 tells the blank. False when the
  // blank has no connection or refuses; true at once when it already talks.
  bool StartTalk(Handle module_handle);
  // One second of the talk: the clock moves, the talk duration is set
  // (property 4), then 0x30016, 0x30022, 0x30024 and, at each full minute,
  // 0x30026 with 1. A false 0x30024 ends the talk with 0x30027 kind 1, the
  // refused second not talked (the duration is set back first). False once
  // the talk is over: ended, or the module released the connection.
  bool TalkSecond(Handle module_handle);
  // Starts the talk when needed and runs it up to `seconds`; the seconds talked.
  int Talk(Handle module_handle, int seconds);
  // A blank whose party letters go beyond A and B (property 7) is a
  // conference: each of its answered called parties talks on its own seconds
  // (property 17), one timer message and one time-limit check per second for
  // the blank, and the host releases a party whose seconds reach its longest
  // talk (property 18) while the others talk on. The payer's talk ends when
  // the payer's call is released or no called party talks any more.
  // 0x30027 with `kind` and 0; the connection stops talking.
  ExportAnswer EndTalk(Handle module_handle, std::int32_t kind);

  // ---- events of the switch that the module's requests cause -----------------------
  // A message (with the call in its record when given, else without a record)
  // that the host sends once the outermost message to the module has returned,
  // as the workstation does. A request made outside any message (a window
  // command) leaves its events for the next message or DeliverEvents.
  void QueueEvent(Handle module_handle, std::uint32_t message, Handle call = 0);
  // The same with a record of its own (0x30040 names a conference's members).
  void QueueEvent(Handle module_handle, std::uint32_t message, Record record);
  // Sends the queued events, and those they cause, in order.
  void DeliverEvents();
  std::size_t pending_events() const { return events_.size(); }

  // ---- the exchange, faults and time ------------------------------------------
  ExchangeModel& model() { return model_; }
  HostClock& clock() { return clock_; }
  FaultPlan& faults() { return faults_; }
  void OnRequest(std::uint32_t number, RequestHook hook) { request_hooks_[number] = std::move(hook); }
  void OnQuery(std::int32_t code, QueryHook hook) { query_hooks_[code] = std::move(hook); }
  void ClearHooks();
  // Re-entry from inside the module's requests (see reentry_plan.h).
  void Reenter(ReentryRule rule) { reentry_.Add(std::move(rule)); }
  ReentryPlan& reentries() { return reentry_; }
  // The module's handle of the blank the order window shows (0x30028 answered
  // and neither hidden nor released since); 0 when none.
  Handle window_blank() const { return window_blank_; }
  // The handle object message 1 takes for the object a request names: the
  // module's handle of a blank the host knows, else the host's own handle
  // (calls, connections and sessions have no other); 0 for module requests.
  std::uintptr_t RequestObject(const RequestContext& request) const;

  // ---- what happened -------------------------------------------------------------
  const std::vector<RequestEvent>& requests() const { return requests_; }
  std::vector<const RequestEvent*> RequestsNumbered(std::uint32_t number) const;
  std::vector<const RequestEvent*> Queries(std::int32_t code) const;
  void ClearRequests() { requests_.clear(); }
  // Object message 1 for the blank once the outermost message has returned, as
  // a workstation does with an order it has closed.
  void ReleaseAfterMessage(Handle module_handle);
  // Records the module sent that break a layout, and failures of the emulator
  // itself; an integration test expects this to stay empty.
  const std::vector<std::string>& violations() const { return violations_; }
  void SetTrace(TraceSink* sink) { trace_ = sink; }
  TraceSink* trace() const { return trace_; }
  int depth() const { return depth_; }

  // ---- for the handlers ----------------------------------------------------------
  void AddViolation(const std::string& text);
  // The callback of the binary interface (the emulator started last).
  static std::uint8_t PT_CALL Callback(std::int32_t kind_code, std::uintptr_t handle,
                                       std::uint32_t request, void* record, std::int32_t* result);

 private:
  std::uint8_t HandleRequest(std::int32_t kind_code, std::uintptr_t handle, std::uint32_t number,
                             void* record, std::int32_t* result);
  bool Serve(RequestContext& context, RequestEvent& event);
  bool ServeQuery(RequestContext& envelope, RequestEvent& event);
  void RunReentries(const RequestContext& context);
  void Follow(std::uintptr_t handle, std::uint32_t message, const ExportAnswer& answer);
  void ReleasePending();
  // One second of a talk timed party by party (party_talk.cpp).
  bool PartyTalkSecond(Handle module_handle);

  ExchangeModel model_;
  HostClock clock_;
  FaultPlan faults_;
  std::unique_ptr<Module> module_;
  InitializeAnswer start_answer_;
  bool started_ = false;
  std::string error_;
  std::vector<RequestEvent> requests_;
  std::vector<std::string> violations_;
  std::map<std::uint32_t, RequestHook> request_hooks_;
  std::map<std::int32_t, QueryHook> query_hooks_;
  ReentryPlan reentry_;
  struct QueuedEvent {
    Handle blank;
    std::uint32_t message;
    Handle call;
    std::optional<Record> record;
  };
  std::vector<QueuedEvent> events_;
  int message_depth_ = 0;
  bool delivering_ = false;
  Handle window_blank_ = 0;
  std::vector<Handle> pending_releases_;
  TraceSink* trace_ = nullptr;
  int depth_ = 0;
  int sequence_ = 0;
};

// The built-in request and query handlers, one table per area of the interface.
using RequestTable = std::map<std::uint32_t, RequestHandler>;
using QueryTable = std::map<std::int32_t, QueryHandler>;
void AddModuleRequests(RequestTable& table);
void AddSessionRequests(RequestTable& table);
void AddCallRequests(RequestTable& table);
void AddBlankRequests(RequestTable& table);
void AddConnectionRequests(RequestTable& table);
void AddDirectoryQueries(QueryTable& table);
void AddTariffQueries(QueryTable& table);
// The switch takes an ended call's channel out of every user conference that
// holds it and reports the members left to the blanks on that connection.
void LeaveUserConferences(Emulator& host, ExchangeModel& model, std::int32_t channel);
// Whether a query code is one the tariff server answers (not the directory).
bool IsTariffQuery(std::int32_t code);
// The text of a tariff error (request 0x50002).
bool AnswerErrorText(RequestContext& context);

}  // namespace roundup::host
