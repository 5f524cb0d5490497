// The host's answers to the session requests: the session's call and selected
// call, reported calls, locking, returning a blank to the open queue, attaching
// a call to a blank as a party.
#include "host/emulator.h"
#include "host/request_layouts.h"

namespace roundup::host {
namespace {

// Resolves the request's handle for the handlers below. On a miss it leaves the reason in the
// note, so a caller only has to return false.
Session* Find(RequestContext& c) {
  Session* s = c.model.FindSession(c.handle);
  if (!s) c.note = "unknown session " + std::to_string(c.handle);
  return s;
}

bool Forget(RequestContext& c) {
  Session* s = Find(c);
  if (!s) return false;
  // The session is marked, not removed here, so its counters and lists stay in the model.
  s->forgotten = true;
  return true;
}

// Serves both the call and the selected-call request; the member pointer picks which handle of the
// session is answered.
bool AnswerCall(RequestContext& c, Handle Session::*which) {
  c.NeedRecord(13);
  Session* s = Find(c);
  if (!s) return false;
  // A zero handle means no call is set: the request fails and the answer field stays unwritten.
  if (s->*which == 0) {
    c.note = "the session has no such call";
    return false;
  }
  c.rec.PutU32(rq::kHandleAnswer.offset, s->*which);
  return true;
}

bool ReportCall(RequestContext& c) {
  c.NeedRecord(13);
  Session* s = Find(c);
  if (!s) return false;
  s->reported_calls.push_back(c.rec.U32(rq::kHandleAsk.offset));
  return true;
}

bool Lock(RequestContext& c) {
  Session* s = Find(c);
  if (!s) return false;
  // lock_depth is the current nesting, while locks counts every lock taken and Unlock leaves it
  // alone: two locks and one unlock give depth 1, locks 2.
  ++s->lock_depth;
  ++s->locks;
  return true;
}

bool Unlock(RequestContext& c) {
  Session* s = Find(c);
  if (!s) return false;
  // Refusing here keeps the depth from dropping below zero.
  if (s->lock_depth == 0) {
    c.note = "unlock without lock";
    return false;
  }
  --s->lock_depth;
  return true;
}

bool Requeue(RequestContext& c) {
  Session* s = Find(c);
  if (!s) return false;
  ++s->requeued;
  return true;
}

bool Attach(RequestContext& c) {
  namespace f = rq::attach_call;
  c.NeedRecord(14);
  Session* s = Find(c);
  if (!s) return false;
  char letter = static_cast<char>(c.rec.U8(f::kLetter.offset));
  Handle call = c.rec.U32(f::kCall.offset);
  // Recorded before the call is looked up, so a request naming an unknown call is still listed and
  // still answered true.
  s->attach_requests.emplace_back(letter, call);
  if (Call* cl = c.model.FindCall(call)) cl->party = letter;
  return true;
}

bool Duplicated(RequestContext& c) {
  Session* s = Find(c);
  if (!s) return false;
  ++s->duplicated;
  return true;
}

}  // namespace

void AddSessionRequests(RequestTable& t) {
  t[PT_REQ_SESSION_FORGET] = Forget;
  // The lambda fixes the member pointer, giving AnswerCall the one-argument form the table holds.
  t[PT_REQ_SESSION_CALL] = [](RequestContext& c) { return AnswerCall(c, &Session::call); };
  t[PT_REQ_SESSION_REPORT_CALL] = ReportCall;
  t[PT_REQ_SESSION_LOCK] = Lock;
  t[PT_REQ_SESSION_UNLOCK] = Unlock;
  t[PT_REQ_SESSION_REQUEUE] = Requeue;
  t[PT_REQ_SESSION_ATTACH_CALL] = Attach;
  t[PT_REQ_SESSION_DUPLICATED] = Duplicated;
  t[PT_REQ_SESSION_SELECTED] = [](RequestContext& c) {
    return AnswerCall(c, &Session::selected_call);
  };
}

}  // namespace roundup::host
