// Connection and session proxies: their records, their answers on failure, the
// session's call queries through the registry and the request its destruction sends.
#include <gtest/gtest.h>

#include <functional>

#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "frame/rmt_session.h"
#include "scripted_host.h"

namespace roundup {
namespace {

using testing::Reply;
using testing::ScriptedHost;

// Drives the connection and session proxies against a scripted host and checks both directions of
// a request: the code, handle and record bytes sent, and what the proxy returns when the host
// serves, refuses or raises. A test scripts the reply for a request code first, calls the proxy,
// then reads the captured request. The connection is a plain member built on a handle, while
// sessions come from the module registry, which keeps them until they are released.
class ConnectionProxy : public ScriptedHost {
 protected:
  static constexpr HostHandle kConn = 0x40;
  tRMTConn conn{kConn};
};

TEST_F(ConnectionProxy, StateAndCommands) {
  On(0x40002, [](RecordView& r) { r.SetI32(9, 1); });
  EXPECT_EQ(conn.GetState(), 1);
  EXPECT_EQ(Only(0x40002).bytes.size(), 13u);
  Fail(0x40002, Reply::kRaise);
  EXPECT_EQ(conn.GetState(), -1);

  On(0x40008);
  EXPECT_TRUE(conn.SendTimeWarning(true));
  EXPECT_TRUE(conn.SendTimeWarning(false));
  auto warnings = SentWith(0x40008);
  ASSERT_EQ(warnings.size(), 2u);
  // The flag travels as a 32-bit number at offset 9, 1 for true and 0 for false.
  EXPECT_EQ(warnings[0]->View().I32(9), 1);
  EXPECT_EQ(warnings[1]->View().I32(9), 0);

  On(0x4000E);
  EXPECT_TRUE(conn.End());
  EXPECT_FALSE(Only(0x4000E).has_record);
  EXPECT_EQ(Only(0x4000E).handle, kConn);

  On(0x40011);
  EXPECT_TRUE(conn.DeleteConference(17));
  EXPECT_EQ(Only(0x40011).View().I32(9), 17);
}

TEST_F(ConnectionProxy, UserConference) {
  On(0x40010, [](RecordView& r) { r.SetI32(9, 5); });
  std::int32_t id = -2;
  EXPECT_TRUE(conn.CreateConference(id, 31));
  EXPECT_EQ(id, 5);
  RecordView r = Only(0x40010).View();
  EXPECT_EQ(r.size(), 17u);
  // The captured record still holds the caller's -2 and not the host's 5, so it shows the request
  // as it went out.
  EXPECT_EQ(r.I32(9), -2);
  EXPECT_EQ(r.I32(13), 31);

  // A failed creation must leave the caller's id alone, so it is reset to -2 before each reply.
  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    Fail(0x40010, reply);
    id = -2;
    EXPECT_FALSE(conn.CreateConference(id, 31));
    EXPECT_EQ(id, -2);
  }

  On(0x40012);
  EXPECT_TRUE(conn.AddChannel(5, 77));
  RecordView add = Only(0x40012).View();
  // After 9 header bytes come a 32-bit number, one byte and three more 32-bit numbers: 9 + 4 + 1 +
  // 12 = 26.
  ASSERT_EQ(add.size(), 26u);
  EXPECT_EQ(add.I32(9), 5);
  EXPECT_EQ(add.U8(13), 0);
  EXPECT_EQ(add.I32(14), 1);
  EXPECT_EQ(add.I32(18), 77);
  EXPECT_EQ(add.I32(22), 0);
}

class SessionProxy : public ScriptedHost {
 protected:
  static constexpr HostHandle kSession = 0x51;
  // The registry makes the session on first use and returns the same one later, so repeated calls
  // add no items and the result must not be deleted here.
  tRMTSession* Session() { return ModuleRegistry()->GetSessionObject(kSession); }
};

TEST_F(SessionProxy, CallQueriesGiveRegistryProxies) {
  struct Case {
    std::uint32_t request;
    std::function<tRMTCall*(tRMTSession&)> get;
  };
  const Case cases[] = {
      {0x10005, [](tRMTSession& s) { return s.GetCall(); }},
      {0x1001F, [](tRMTSession& s) { return s.GetSelectedCall(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "request 0x" << std::hex << c.request);
    sent.clear();
    On(c.request, [](RecordView& r) { r.SetU32(9, 0x9001); });
    tRMTCall* call = c.get(*Session());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetHostHandle(), 0x9001u);
    // The query must hand out the registry's own proxy for the handle; a second object for 0x9001
    // would fail here.
    EXPECT_EQ(call, ModuleRegistry()->GetCallObject(0x9001));
    EXPECT_EQ(Only(c.request).handle, kSession);
    EXPECT_EQ(Only(c.request).bytes.size(), 13u);

    // Handle 0 means no call and gives null, not a proxy for handle 0.
    On(c.request, [](RecordView& r) { r.SetU32(9, 0); });
    EXPECT_EQ(c.get(*Session()), nullptr);
    Fail(c.request, Reply::kRaise);
    EXPECT_EQ(c.get(*Session()), nullptr);
  }
  EXPECT_EQ(ModuleRegistry()->ItemCount(), 2);  // the session and one call
}

TEST_F(SessionProxy, Commands) {
  tRMTCall* call = ModuleRegistry()->GetCallObject(0x9002);
  struct Case {
    std::uint32_t request;
    std::function<bool(tRMTSession&)> send;
    std::size_t size;  // 0: no record
    std::function<void(RecordView)> check = {};
  };
  const Case cases[] = {
      {0x10006, [&](tRMTSession& s) { return s.ReportCall(call); }, 13,
       [](RecordView r) { EXPECT_EQ(r.U32(9), 0x9002u); }},
      {0x10007, [](tRMTSession& s) { return s.Lock(); }, 0},
      {0x10008, [](tRMTSession& s) { return s.Unlock(); }, 0},
      {0x1000B, [](tRMTSession& s) { return s.ReturnToQueue(); }, 0},
      {0x1000C, [&](tRMTSession& s) { return s.AttachCall('B', call); }, 14,
       [](RecordView r) {
         EXPECT_EQ(r.U8(9), 'B');
         EXPECT_EQ(r.U32(10), 0x9002u);
       }},
      {0x1000F, [](tRMTSession& s) { return s.NotifyDuplicated(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "request 0x" << std::hex << c.request);
    sent.clear();
    On(c.request);
    EXPECT_TRUE(c.send(*Session()));
    auto& s = Only(c.request);
    EXPECT_EQ(s.handle, kSession);
    EXPECT_EQ(s.bytes.size(), c.size);
    // Cases without a record leave check empty, and calling an empty std::function would throw.
    if (c.check) c.check(s.View());
    Fail(c.request, Reply::kRefuse);
    EXPECT_FALSE(c.send(*Session()));
  }
}

TEST_F(SessionProxy, DestructionTellsTheHostWhileItCan) {
  Session();
  On(0x10001);
  // Releasing the object destroys the session, and its destructor sends 0x10001 with the handle
  // alone.
  EXPECT_TRUE(ModuleRegistry()->ReleaseObject(kSession));
  auto& forget = Only(0x10001);
  EXPECT_EQ(forget.handle, kSession);
  EXPECT_FALSE(forget.has_record);
  EXPECT_EQ(ModuleRegistry()->ItemCount(), 0);

  // A session of handle 0 has nothing to tell.
  sent.clear();
  delete new tRMTSession(0);
  EXPECT_TRUE(sent.empty());

  // Once the callback is gone (the registry dies after it at shut-down), the
  // request fails quietly and the session still leaves the registry.
  Session();
  // The session was made while the callback still existed, so its handle is not 0 and the missing
  // callback alone keeps the request from going out.
  Plugin().HostCallback = nullptr;
  EXPECT_TRUE(ModuleRegistry()->ReleaseObject(kSession));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ModuleRegistry()->ItemCount(), 0);
}

}  // namespace
}  // namespace roundup
