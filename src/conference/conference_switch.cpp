// The switch's conference that joins a conference order's calls: created
// through the blank's connection on the first join, fed with each joining
// channel, and followed through the host's reports of its members. The log
// lines are the ones the exchange's staff search for.
#include <string>
#include <vector>

#include "base/format.h"
#include "conference/conference_mtf.h"
#include "frame/module_log.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"

namespace roundup {
namespace {

constexpr std::int32_t kNoConference = -2;

// One call taking part in a join, read once: the host may release it later.
struct JoiningCall {
  tRMTCall* call = nullptr;
  char letter = 0;
  std::int32_t channel = -1;
};

JoiningCall Read(tRMTCall* call, char letter) {
  JoiningCall joining;
  if (!call) return joining;
  joining.call = call;
  joining.letter = letter;
  joining.channel = call->GetChannel();
  return joining;
}

// Asks the connection to add one channel to conference `id`.
void AddToConference(tRMTBlank& blank, std::int32_t id, std::int32_t channel) {
  if (tRMTConn* conn = blank.GetConnection()) conn->AddChannel(id, channel);
}

}  // namespace

bool tConferenceMTF::CallJoined(tRMTCall* call) {
  tObjectHold hold(this);
  tObjectHold call_hold(call);
  JoiningCall a, b;
  if (call) {
    const char letter = call->GetPartyLetter();
    if (!hold.Alive()) return false;
    if (letter == 'A') {
      a = Read(call, 'A');
    } else {
      tRMTCall* call_a = GetCall('A');
      tObjectHold a_hold(call_a);
      a = Read(call_a, 'A');
      b = Read(call, letter);
    }
  } else {
    tRMTCall* call_a = GetCall('A');
    tObjectHold a_hold(call_a);
    a = Read(call_a, 'A');
    b = Read(GetCall('B'), 'B');
  }
  if (!hold.Alive() || !a.call) return false;

  const JoiningCall* base = a.channel >= 0 ? &a : (b.call && b.channel >= 0 ? &b : nullptr);
  bool created = false;
  if (conference_state_ == kNoConference) {
    if (!base) return false;
    std::int32_t id = conference_state_;
    tRMTConn* conn = GetConnection();
    const bool ok = hold.Alive() && conn && conn->CreateConference(id, base->channel);
    if (!hold.Alive()) return false;
    if (!ok) {
      SetLastMessage(Format("CreateUserConferenceFromBlank: BaseNode=%d = FAIL", {base->channel}));
      return false;
    }
    conference_state_ = id;
    created = true;
    LogMessage("CreateUserConferenceFromBlank: Created!");
  }
  LogMessage(Format("CreateUserConferenceFromBlank: UserConferenceID=%d", {conference_state_}));

  if (created) {
    // The switch takes members only once it has reported the new conference.
    for (const JoiningCall* joining : {&a, &b})
      if (joining->call && pending_nodes_.find(joining->letter) == std::string::npos)
        pending_nodes_ += joining->letter;
    LogMessage(Format("CreateUserConferenceFromBlank: New Cache=%s", {pending_nodes_}));
    return false;
  }
  const std::int32_t id = conference_state_;
  for (const JoiningCall* joining : {&a, &b}) {
    if (!joining->call || joining->channel < 0) continue;
    AddToConference(*this, id, joining->channel);
    if (!hold.Alive()) return false;
  }
  return false;
}

void tConferenceMTF::UserConferenceInfo(std::int32_t id, const std::vector<std::int32_t>& nodes,
                                        std::uint8_t deleted) {
  tObjectHold hold(this);
  if (id != conference_state_)
    LogMessage(Format("OnUserConferenceInfo: UserConfID: %d(Blank) <> %d(RMT)",
                      {conference_state_, id}));
  std::string node_text;
  for (const std::int32_t node : nodes) node_text += std::to_string(node) + ",";
  LogMessage(Format("OnUserConferenceInfo: UserConfID=%d, NodesCount=%d, Nodes=%s, Deleted=%d",
                    {id, static_cast<std::int32_t>(nodes.size()), node_text,
                     static_cast<std::int32_t>(deleted)}));
  if (id != conference_state_) return;
  if (deleted) {
    conference_state_ = kNoConference;
    return;
  }
  if (pending_nodes_.empty()) return;
  // Taken off the list first, so that a report the host sends from inside one
  // of the requests below does not add the same calls twice.
  const std::string pending = pending_nodes_;
  pending_nodes_.clear();
  std::string added;
  for (const char letter : pending) {
    tRMTCall* call = GetCall(letter);
    tObjectHold call_hold(call);
    if (!hold.Alive()) return;
    if (!call) continue;
    const std::int32_t channel = call->GetChannel();
    if (!hold.Alive()) return;
    if (channel < 0) continue;
    AddToConference(*this, id, channel);
    if (!hold.Alive()) return;
    added += letter;
  }
  LogMessage(Format("OnUserConferenceInfo: AddNodes from Cache: %s -> %s", {pending, added}));
}

}  // namespace roundup
