// The host's answers to the connection requests: the state of a connection,
// its time-limit warning, ending it, and the user conferences of the switch
// that join the parties' channels.
#include <algorithm>

#include "host/emulator.h"
#include "host/message_layouts.h"
#include "host/messages.h"
#include "host/request_layouts.h"

namespace roundup::host {
namespace {

// Wraps a handler so that it gets its record checked and its connection looked up first.
// NeedRecord throws when the record is too short, which HandleRequest turns into a violation; an
// unknown handle is only a refusal with a note. Size 0 skips the record check, for requests that
// carry none.
template <typename Serve>
RequestHandler OnConnection(std::uint32_t size, Serve serve) {
  return [size, serve](RequestContext& c) -> bool {
    if (size) c.NeedRecord(size);
    Connection* conn = c.model.FindConnection(c.handle);
    if (!conn) {
      c.note = "unknown connection " + std::to_string(c.handle);
      return false;
    }
    return serve(c, *conn);
  };
}

// The switch reports a user conference's members (0x30040) to every blank on
// the connection once the module's request is answered and the outermost
// message has returned; a deleted conference is reported without members.
void ReportMembers(Emulator& host, ExchangeModel& model, const Connection& conn,
                   const UserConference& uc) {
  // A deleted conference keeps its channels in the model, so the empty list has to be put in here.
  const std::vector<std::int32_t> none;
  const Record r = msg::UserConference(uc.id, uc.deleted ? 1 : 0, uc.deleted ? none : uc.channels);
  for (const auto& [handle, blank] : model.blanks)
    if (blank.connection == conn.handle && blank.module_handle != 0)
      host.QueueEvent(blank.module_handle, PT_MSG_BLANK_USER_CONFERENCE, r);
}

void ReportMembers(RequestContext& c, const Connection& conn, const UserConference& uc) {
  ReportMembers(c.host, c.model, conn, uc);
}

std::string MemberText(const UserConference& uc) {
  std::string text;
  for (std::int32_t channel : uc.channels) text += (text.empty() ? "" : ",") + std::to_string(channel);
  return "members [" + text + "]";
}

// Deleted conferences stay in the list and are passed over. The pointer leads into
// conn.conferences, so it must not be used after a push_back there.
UserConference* FindConference(Connection& conn, std::int32_t id) {
  for (auto& uc : conn.conferences)
    if (uc.id == id && !uc.deleted) return &uc;
  return nullptr;
}

// Asking for a conference that exists changes its base channel and reports it again, but leaves
// its members as they are. Otherwise the next free number is taken: with base channel 7 the
// members start as [7], with a negative base they start empty.
bool CreateConference(RequestContext& c, Connection& conn) {
  namespace f = rq::create_conference;
  std::int32_t current = c.rec.I32(f::kConference.offset);
  std::int32_t base = c.rec.I32(f::kBaseChannel.offset);
  if (UserConference* existing = FindConference(conn, current)) {
    c.note = "conference " + std::to_string(current) + " already exists";
    existing->base_channel = base;
    ReportMembers(c, conn, *existing);
    return true;
  }
  UserConference uc;
  uc.id = conn.next_conference_id++;
  uc.base_channel = base;
  if (base >= 0) uc.channels.push_back(base);
  conn.conferences.push_back(uc);
  // The new number replaces the one asked for in the module's own record; that is how the module
  // learns it.
  c.rec.PutI32(f::kConference.offset, uc.id);
  c.note = "conference " + std::to_string(uc.id) + " created, " + MemberText(uc);
  ReportMembers(c, conn, uc);
  return true;
}

bool DeleteConference(RequestContext& c, Connection& conn) {
  UserConference* uc = FindConference(conn, c.rec.I32(rq::kValueAsk.offset));
  if (!uc) {
    c.note = "no such conference";
    return false;
  }
  // Only marked, not erased: from here on FindConference and LeaveUserConferences skip it.
  uc->deleted = true;
  c.note = "conference " + std::to_string(uc->id) + " deleted";
  ReportMembers(c, conn, *uc);
  return true;
}

bool AddChannels(RequestContext& c, Connection& conn) {
  namespace f = rq::add_channels;
  std::int32_t count = c.rec.I32(f::kCount.offset);
  // Checked before any channel is read. The negative test must come first, because the cast would
  // turn -1 into a huge size; 3 channels need 12 bytes from kChannels on.
  if (count < 0 || !c.rec.Fits(f::kChannels.offset, static_cast<std::size_t>(count) * 4))
    throw ProtocolViolation(std::to_string(count) + " channels do not fit the record");
  UserConference* uc = FindConference(conn, c.rec.I32(f::kConference.offset));
  if (!uc) {
    c.note = "no such conference";
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t channel = c.rec.I32(f::kChannels.offset + 4 * static_cast<std::uint32_t>(i));
    // A channel that is already a member is not added twice, so one erase in LeaveUserConferences
    // removes it completely.
    if (std::find(uc->channels.begin(), uc->channels.end(), channel) == uc->channels.end())
      uc->channels.push_back(channel);
  }
  c.note = "conference " + std::to_string(uc->id) + ", " + MemberText(*uc);
  ReportMembers(c, conn, *uc);
  return true;
}

}  // namespace

// Called when a call is released. A negative channel means that there is nothing to leave.
// Conferences that did not hold the channel are skipped, so only changed member lists are
// reported.
void LeaveUserConferences(Emulator& host, ExchangeModel& model, std::int32_t channel) {
  if (channel < 0) return;
  for (auto& [handle, conn] : model.connections)
    for (auto& uc : conn.conferences) {
      if (uc.deleted || std::erase(uc.channels, channel) == 0) continue;
      ReportMembers(host, model, conn, uc);
    }
}

// The sizes are the least number of bytes each handler reads without further checks; AddChannels
// tests the rest of its list against the count itself.
void AddConnectionRequests(RequestTable& t) {
  t[PT_REQ_CONN_STATE] = OnConnection(13, [](RequestContext& c, Connection& conn) {
    c.rec.PutI32(rq::kValueAnswer.offset, conn.state);
    return true;
  });
  t[PT_REQ_CONN_TIME_WARNING] = OnConnection(13, [](RequestContext& c, Connection& conn) {
    conn.time_warnings.push_back(c.rec.I32(rq::kValueAsk.offset));
    return true;
  });
  // An ended connection is gone from its blanks; its state stays what it
  // was (state 1 would tell the module that a talk is running).
  t[PT_REQ_CONN_END] = OnConnection(0, [](RequestContext& c, Connection& conn) {
    conn.ended = true;
    // With the link cleared, ReportMembers no longer finds these blanks for this connection.
    for (auto& [handle, blank] : c.model.blanks)
      if (blank.connection == conn.handle) {
        blank.connection = 0;
        c.note = "blank " + std::to_string(handle) + " lost its connection";
      }
    return true;
  });
  t[PT_REQ_CONN_CREATE_CONF] = OnConnection(17, CreateConference);
  t[PT_REQ_CONN_DELETE_CONF] = OnConnection(13, DeleteConference);
  t[PT_REQ_CONN_ADD_CHANNELS] = OnConnection(22, AddChannels);
}

}  // namespace roundup::host
