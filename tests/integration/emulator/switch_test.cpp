// The emulated switch answering the module's commands: executing an order
// gives its blank a connection, dialling seizes a channel and rings, a released
// line frees the call, a hang-up releases it, a dial address names the call's
// number; what a request makes the host tell the blank comes after the
// outermost message has returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

constexpr Handle kModuleBlank = 0x4321;

class SwitchTest : public ProbeTest {
 protected:
  std::string Line(int depth, const char* what, std::uint32_t number) {
    return std::to_string(depth) + " " + what + " " + std::to_string(number);
  }
  DepthLog log;
};

TEST_F(SwitchTest, ExecuteGivesAConnectionAndThenPreparesTheDialling) {
  HostBlank& blank = emu.model().blanks.at(1002);
  blank.module_handle = kModuleBlank;
  ASSERT_EQ(blank.connection, 0u);
  emu.SetTrace(&log);
  EXPECT_TRUE(Forward(PT_REQ_BLANK_EXECUTE, 1002, nullptr).answer);
  emu.SetTrace(nullptr);
  EXPECT_NE(emu.model().FindConnection(blank.connection), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{Line(0, "message", probe::kForward),
                                                 Line(1, "request", PT_REQ_BLANK_EXECUTE),
                                                 Line(0, "message", PT_MSG_BLANK_PREPARE_DIAL)}));
  EXPECT_EQ(emu.pending_events(), 0u);
}

TEST_F(SwitchTest, AHungUpCallIsReleasedAndItsBlankToldAfterwards) {
  HostBlank& blank = emu.model().blanks.at(1001);
  blank.module_handle = kModuleBlank;
  blank.calls['B'] = 702;
  emu.model().calls.at(702).state = kCallStateTalk;
  emu.model().calls.at(702).phase = kCallPhaseTalk;
  emu.SetTrace(&log);
  EXPECT_TRUE(Forward(PT_REQ_CALL_HANG_UP, 702, nullptr).answer);
  emu.SetTrace(nullptr);
  const Call& call = emu.model().calls.at(702);
  EXPECT_EQ(call.state, kCallStateReleased);
  EXPECT_EQ(call.phase, 0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{Line(0, "message", probe::kForward),
                                                 Line(1, "request", PT_REQ_CALL_HANG_UP),
                                                 Line(0, "message", PT_MSG_BLANK_CALL_RELEASED)}));
  // A call no blank holds is released without a word to any blank.
  log.lines.clear();
  emu.SetTrace(&log);
  EXPECT_TRUE(Forward(PT_REQ_CALL_HANG_UP, 703, nullptr).answer);
  emu.SetTrace(nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SwitchTest, DiallingSeizesAChannelAndReleasingFreesIt) {
  Call& call = emu.model().calls.at(704);
  call.channel = -1;
  Record dial(13);
  EXPECT_TRUE(Forward(PT_REQ_CALL_DIAL, 704, &dial).answer);
  EXPECT_GE(call.channel, 0);
  EXPECT_EQ(call.state, kCallStateRinging);
  // A call with a channel keeps it.
  const std::int32_t channel = call.channel;
  EXPECT_TRUE(Forward(PT_REQ_CALL_DIAL, 704, &dial).answer);
  EXPECT_EQ(call.channel, channel);
  EXPECT_EQ(call.dials.size(), 2u);

  EXPECT_TRUE(Forward(PT_REQ_CALL_RELEASE_LINE, 704, nullptr).answer);
  EXPECT_EQ(call.channel, -1);
  EXPECT_EQ(call.state, kCallStateIdle);
  EXPECT_EQ(call.line_releases, 1);
}

TEST_F(SwitchTest, ADialAddressNamesTheCallsNumberAndKeepsTheChannelRule) {
  struct Case {
    std::int32_t state;
    std::int32_t entry_channel;
    bool violation;
  };
  // Idle, released and cleared calls take -1; a live call its own channel (23).
  const Case cases[] = {{0, -1, false}, {11, -1, false}, {12, -1, false},
                        {5, 23, false}, {5, -1, true},   {0, 23, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.entry_channel));
    const std::size_t violations = emu.violations().size();
    Call& call = emu.model().calls.at(704);
    call.state = c.state;
    call.channel = 23;
    Record r(411);
    r.SetI32(10, c.entry_channel);
    r.view().PutU8(22, 7);
    PutText(r, 23, "8123456");
    EXPECT_TRUE(Forward(PT_REQ_CALL_SET_DIAL_ADDR, 704, &r).answer);
    EXPECT_EQ(call.number, "8123456");
    EXPECT_EQ(emu.violations().size(), violations + (c.violation ? 1 : 0));
  }
}

}  // namespace
}  // namespace roundup::host::testing

namespace roundup::host::testing {
namespace {

// What the blank heard through 0x30040: the conference, the deleted flag and
// the member channels, read at the interface's offsets.
struct ConferenceInfoLog : DepthLog {
  struct Info {
    std::uintptr_t blank;
    std::int32_t id;
    std::uint8_t deleted;
    std::vector<std::int32_t> channels;
  };
  std::vector<Info> infos;
  void MessageSent(const MessageTrace& m) override {
    DepthLog::MessageSent(m);
    if (m.number != PT_MSG_BLANK_USER_CONFERENCE) return;
    Record r(m.before.size());
    r.view().PutBytes(0, m.before.data(), m.before.size());
    Info info{m.handle, I32(r, 9), U8(r, 13), {}};
    for (std::int32_t i = 0; i < I32(r, 14); ++i) info.channels.push_back(I32(r, 18 + 4 * static_cast<std::size_t>(i)));
    infos.push_back(info);
  }
};

TEST_F(SwitchTest, TheSwitchReportsAConferencesMembersAfterEachRequest) {
  HostBlank& blank = emu.model().blanks.at(1001);  // on connection 801
  blank.module_handle = kModuleBlank;
  ConferenceInfoLog infos;
  emu.SetTrace(&infos);
  Record create(17);
  create.SetI32(9, -2).SetI32(13, 17);
  ASSERT_TRUE(Forward(PT_REQ_CONN_CREATE_CONF, 801, &create).answer);
  const std::int32_t id = I32(create, 9);
  // The report comes once the outermost message has returned, not inside it.
  ASSERT_EQ(infos.lines.back(), Line(0, "message", PT_MSG_BLANK_USER_CONFERENCE));
  auto add = [&](std::vector<std::int32_t> channels) {
    Record r(22 + 4 * channels.size());
    r.SetI32(9, id).SetI32(14, static_cast<std::int32_t>(channels.size()));
    for (std::size_t i = 0; i < channels.size(); ++i) r.SetI32(18 + 4 * i, channels[i]);
    return Forward(PT_REQ_CONN_ADD_CHANNELS, 801, &r).answer;
  };
  ASSERT_TRUE(add({41}));
  ASSERT_TRUE(add({42, 41}));
  // A call that ends leaves the conference: hung up, or its line let go.
  emu.model().calls.at(702).channel = 41;
  emu.model().calls.at(703).channel = 42;
  ASSERT_TRUE(Forward(PT_REQ_CALL_HANG_UP, 702, nullptr).answer);
  ASSERT_TRUE(Forward(PT_REQ_CALL_RELEASE_LINE, 703, nullptr).answer);
  Record drop(13);
  drop.SetI32(9, id);
  ASSERT_TRUE(Forward(PT_REQ_CONN_DELETE_CONF, 801, &drop).answer);
  // A request the switch refuses reports nothing.
  EXPECT_FALSE(add({43}));
  EXPECT_FALSE(Forward(PT_REQ_CONN_DELETE_CONF, 801, &drop).answer);
  emu.SetTrace(nullptr);

  struct Want {
    std::uint8_t deleted;
    std::vector<std::int32_t> channels;
  };
  const Want wants[] = {{0, {17}}, {0, {17, 41}}, {0, {17, 41, 42}},
                        {0, {17, 42}}, {0, {17}}, {1, {}}};
  ASSERT_EQ(infos.infos.size(), std::size(wants));
  for (std::size_t i = 0; i < infos.infos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(infos.infos[i].blank, kModuleBlank);
    EXPECT_EQ(infos.infos[i].id, id);
    EXPECT_EQ(infos.infos[i].deleted, wants[i].deleted);
    EXPECT_EQ(infos.infos[i].channels, wants[i].channels);
  }
  EXPECT_EQ(emu.pending_events(), 0u);
}

TEST_F(SwitchTest, AConferenceOnAConnectionWithoutABlankTellsNobody) {
  for (auto& [handle, blank] : emu.model().blanks) blank.connection = 0;
  emu.model().blanks.at(1001).module_handle = kModuleBlank;
  ConferenceInfoLog infos;
  emu.SetTrace(&infos);
  Record create(17);
  create.SetI32(9, -2).SetI32(13, 17);
  ASSERT_TRUE(Forward(PT_REQ_CONN_CREATE_CONF, 801, &create).answer);
  emu.SetTrace(nullptr);
  EXPECT_TRUE(infos.infos.empty());
}

}  // namespace
}  // namespace roundup::host::testing
