// Module-wide requests: host parameters, keys, activation, the current session,
// channel attributes and the number check, with their defaults.
#include <gtest/gtest.h>

#include "frame/rmt_call.h"
#include "frame/rmt_session.h"
#include "services/host_parameters.h"
#include "services/host_requests.h"
#include "ui/window_requests.h"
#include "scripted_host.h"

namespace roundup {
namespace {

using testing::Reply;
using testing::ScriptedHost;

class HostRequests : public ScriptedHost {};

TEST_F(HostRequests, IntegerParameter) {
  On(PT_REQ_PARAMETER, [](RecordView& r) { r.SetI32(17, 45); });
  EXPECT_EQ(GetHostParam(host_param::kTimeWarningLead, 30), 45);
  // Only expects exactly one request with this number, so the record is checked before the loop
  // sends more. The 21 bytes hold the parameter number at 9, the value's size at 13 and the value
  // itself at 17.
  RecordView r = Only(PT_REQ_PARAMETER).View();
  EXPECT_EQ(r.size(), 21u);
  EXPECT_EQ(Only(PT_REQ_PARAMETER).handle, 0u);
  EXPECT_EQ(r.I32(9), 101);
  EXPECT_EQ(r.I32(13), 4);

  // A refusal returns 0 from the callback and a raise throws out of it; both must come back as the
  // caller's default of 30.
  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    Fail(PT_REQ_PARAMETER, reply);
    EXPECT_EQ(GetHostParam(host_param::kTimeWarningLead, 30), 30);
  }
  Plugin().HostCallback = nullptr;
  EXPECT_EQ(GetHostParam(host_param::kOperatorId, -1), -1);
}

TEST_F(HostRequests, TextParameter) {
  On(PT_REQ_PARAMETER, [](RecordView& r) { r.SetZText(17, 32768, "810"); });
  EXPECT_EQ(GetHostParamText(host_param::kTrunkPrefix, "8"), "810");
  RecordView r = Only(PT_REQ_PARAMETER).View();
  // The text area runs from 17 to 32785, the stated 32768 bytes plus one, and a four-byte zero
  // follows at 32786, which makes 32790.
  EXPECT_EQ(r.size(), 32790u);
  EXPECT_EQ(r.I32(9), 111);
  EXPECT_EQ(r.I32(13), 32768);
  EXPECT_EQ(r.I32(32786), 0);

  // A host that overwrites everything, the module's zero included.
  On(PT_REQ_PARAMETER, [](RecordView& rec) { rec.Fill(17, 32790 - 17, 'p'); });
  // The fill covers the trailing zero too, so reading has to stop by itself at 32786: that leaves
  // 32769 characters, one more than the stated size.
  EXPECT_EQ(GetHostParamText(111, "8"), std::string(32786 - 17, 'p'));

  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    Fail(PT_REQ_PARAMETER, reply);
    EXPECT_EQ(GetHostParamText(host_param::kTrunkPrefix, "8"), "8");
  }
}

TEST_F(HostRequests, SendKey) {
  struct Case {
    const char* name;
    Reply reply;
    std::uint8_t handled;
    bool answer;
    std::uint16_t key_after;
  };
  const Case cases[] = {
      {"handled", Reply::kServe, 1, true, 0x0071},
      {"changed, not handled", Reply::kServe, 0, false, 0x0071},
      {"refused", Reply::kRefuse, 0, false, 0x1070},
      {"raises", Reply::kRaise, 0, false, 0x1070},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only needs a single match, so the request of the previous row is dropped first.
    sent.clear();
    if (c.reply == Reply::kServe)
      On(PT_REQ_SEND_KEY, [&](RecordView& r) {
        r.SetU16(9, 0x0071);
        r.SetU8(15, c.handled);
      });
    else
      Fail(PT_REQ_SEND_KEY, c.reply);
    std::uint16_t key = 0x1070;
    // The key goes in and out: once the host serves the request, its 0x0071 is copied back even
    // when handled is 0, while a refusal or a raise leaves 0x1070 in place.
    EXPECT_EQ(SendKey(key, shift_state::kCtrl | shift_state::kShift), c.answer);
    EXPECT_EQ(key, c.key_after);
    RecordView r = Only(PT_REQ_SEND_KEY).View();
    EXPECT_EQ(r.size(), 16u);
    // Still 0x1070 although the host wrote 0x0071, because Handle copies the record before it runs
    // the answer.
    EXPECT_EQ(r.U16(9), 0x1070);
    EXPECT_EQ(r.I32(11), 5);
  }
  Plugin().HostCallback = nullptr;
  std::uint16_t key = 0x1070;
  EXPECT_FALSE(SendKey(key, 0));
  EXPECT_EQ(key, 0x1070);
}

TEST_F(HostRequests, ActivationVeto) {
  On(PT_REQ_ACTIVATION_VETO, [](RecordView& r) { r.SetI32(9, 1); });
  EXPECT_EQ(IsActivationVetoed(), 1);
  EXPECT_EQ(Only(PT_REQ_ACTIVATION_VETO).bytes.size(), 13u);
  // A host that fails does not block activation: the result falls back to 0.
  Fail(PT_REQ_ACTIVATION_VETO, Reply::kRaise);
  EXPECT_EQ(IsActivationVetoed(), 0);
}

TEST_F(HostRequests, CurrentSessionIsARegistryProxy) {
  On(PT_REQ_CURRENT_SESSION, [](RecordView& r) { r.SetU32(9, 0x5E); });
  tRMTSession* session = GetCurrentSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->GetHostHandle(), 0x5Eu);
  // The second call asks the host again but gets the proxy already registered under 0x5E, so the
  // item count stays 1. Two requests have been sent by now, which is why the record is taken
  // through SentWith and not Only.
  EXPECT_EQ(GetCurrentSession(), session);
  EXPECT_EQ(ModuleRegistry()->ItemCount(), 1);
  EXPECT_EQ(SentWith(PT_REQ_CURRENT_SESSION)[0]->bytes.size(), 13u);

  // A handle the registry holds as a call, no session, no answer, no registry.
  ModuleRegistry()->GetCallObject(0x77);
  On(PT_REQ_CURRENT_SESSION, [](RecordView& r) { r.SetU32(9, 0x77); });
  EXPECT_EQ(GetCurrentSession(), nullptr);
  On(PT_REQ_CURRENT_SESSION, [](RecordView& r) { r.SetU32(9, 0); });
  EXPECT_EQ(GetCurrentSession(), nullptr);
  Fail(PT_REQ_CURRENT_SESSION, Reply::kRaise);
  EXPECT_EQ(GetCurrentSession(), nullptr);
  On(PT_REQ_CURRENT_SESSION, [](RecordView& r) { r.SetU32(9, 0x5F); });
  // TearDown deletes whatever ModuleRegistry returns, so the pointer is kept and put back;
  // otherwise the registry would leak.
  tObjectManager* registry = ModuleRegistry();
  SetModuleRegistry(nullptr);
  EXPECT_EQ(GetCurrentSession(), nullptr);
  SetModuleRegistry(registry);
}

TEST_F(HostRequests, ChannelAttribute) {
  On(PT_REQ_CHANNEL_ATTRIBUTE, [](RecordView& r) { r.SetZText(21, 32768, "СЛМ"_cp); });
  std::string text = "old";
  EXPECT_TRUE(GetChannelAttribute(12, channel_attribute::kKind, text));
  EXPECT_EQ(text, "СЛМ"_cp);
  RecordView r = Only(PT_REQ_CHANNEL_ATTRIBUTE).View();
  EXPECT_EQ(r.size(), 32794u);
  EXPECT_EQ(r.I32(9), 12);
  EXPECT_EQ(r.I32(13), 2);
  EXPECT_EQ(r.I32(17), 32768);

  On(PT_REQ_CHANNEL_ATTRIBUTE, [](RecordView& rec) { rec.Fill(21, 32794 - 21, 'a'); });
  EXPECT_TRUE(GetChannelAttribute(12, 3, text));
  EXPECT_EQ(text, std::string(32790 - 21, 'a'));

  // A failed request also empties the output, which still holds the 32769 letters of the call
  // before.
  Fail(PT_REQ_CHANNEL_ATTRIBUTE, Reply::kRefuse);
  EXPECT_FALSE(GetChannelAttribute(12, 3, text));
  EXPECT_EQ(text, "");
}

TEST_F(HostRequests, CheckNumber) {
  On(PT_REQ_CHECK_NUMBER, [](RecordView& r) { r.SetI32(74, 2); });
  EXPECT_EQ(CheckNumber("84951234567"), 2);
  RecordView r = Only(PT_REQ_CHECK_NUMBER).View();
  EXPECT_EQ(r.size(), 78u);
  EXPECT_EQ(r.FixedText(9, 65), "84951234567");

  // A number longer than the field travels cut, still terminated.
  sent.clear();
  // The field takes 65 bytes, 9 to 73: 64 of the 100 digits fit and the last byte stays zero. The
  // result follows at 74.
  CheckNumber(std::string(100, '7'));
  r = Only(PT_REQ_CHECK_NUMBER).View();
  EXPECT_EQ(r.Bytes(9, 64), std::string(64, '7'));
  EXPECT_EQ(r.U8(73), 0);

  Fail(PT_REQ_CHECK_NUMBER, Reply::kRaise);
  EXPECT_EQ(CheckNumber("1"), -1);
}

}  // namespace
}  // namespace roundup
