/*
 * Sends the operator session's commands to the host and turns the call handles it answers into
 * call objects. Calls travel as 32-bit handles both ways: outwards taken from the given object,
 * with 0 for none, and inwards looked up through the module's registry.
 */
#include "frame/rmt_session.h"

#include "base/record_view.h"
#include "frame/host_channel.h"
#include "frame/object_manager.h"
#include "frame/rmt_call.h"

namespace roundup {

tRMTSession::~tRMTSession() {
  // Without a handle there is no session to name to the host, so no request goes out.
  if (GetHostHandle() != 0) CallHost(GetHostHandle(), PT_REQ_SESSION_FORGET, nullptr, nullptr);
}

bool tRMTSession::ReportCall(tRMTCall* call) {
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  RecordView(rec, sizeof rec)
      .SetU32(9, static_cast<std::uint32_t>(call ? call->GetHostHandle() : 0));
  return CallHost(GetHostHandle(), PT_REQ_SESSION_REPORT_CALL, rec, nullptr);
}

tRMTCall* tRMTSession::AskCall(std::uint32_t request) {
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(GetHostHandle(), request, rec, nullptr)) return nullptr;
  tObjectManager* registry = ModuleRegistry();
  // A served request still answers null when there is no registry, so callers cannot tell this
  // from a refusal.
  if (!registry) return nullptr;
  return registry->GetCallObject(RecordView(rec, sizeof rec).U32(9));
}

tRMTCall* tRMTSession::GetCall() { return AskCall(PT_REQ_SESSION_CALL); }
tRMTCall* tRMTSession::GetSelectedCall() { return AskCall(PT_REQ_SESSION_SELECTED); }
bool tRMTSession::Lock() { return CallHost(GetHostHandle(), PT_REQ_SESSION_LOCK, nullptr, nullptr); }
bool tRMTSession::Unlock() {
  return CallHost(GetHostHandle(), PT_REQ_SESSION_UNLOCK, nullptr, nullptr);
}
bool tRMTSession::ReturnToQueue() {
  return CallHost(GetHostHandle(), PT_REQ_SESSION_REQUEUE, nullptr, nullptr);
}

bool tRMTSession::AttachCall(char letter, tRMTCall* call) {
  std::uint8_t rec[14] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetU8(9, static_cast<std::uint8_t>(letter));
  // The letter takes one byte, so the handle starts unaligned at 10 and ends the record at 14.
  r.SetU32(10, static_cast<std::uint32_t>(call ? call->GetHostHandle() : 0));
  return CallHost(GetHostHandle(), PT_REQ_SESSION_ATTACH_CALL, rec, nullptr);
}

bool tRMTSession::NotifyDuplicated() {
  return CallHost(GetHostHandle(), PT_REQ_SESSION_DUPLICATED, nullptr, nullptr);
}

}  // namespace roundup
