// The switch timing a conference party by party: each answered called party
// talks on its own seconds, is released alone when they reach the longest
// talk the blank gives it, and the payer's talk ends only when the payer
// hangs up or no party is left.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/tariff_server.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

constexpr Handle kBlank = 0x5151;

class PartyTalk : public ProbeTest {
 protected:
  void SetUp() override {
    ProbeTest::SetUp();
    HostBlank& blank = emu.model().blanks.at(1001);  // on connection 801
    blank.module_handle = kBlank;
    Handle handle = 900;
    for (char letter : std::string("ABCD")) {
      Call call;
      call.handle = ++handle;
      call.party = letter;
      call.channel = static_cast<std::int32_t>(handle - 850);
      call.state = kCallStateTalk;
      call.phase = kCallPhaseTalk;
      emu.model().calls[handle] = call;
      blank.calls[letter] = handle;
    }
  }
  void Limit(char letter, std::int32_t seconds) {
    Record r(17);
    r.view().PutU8(9, static_cast<std::uint8_t>(letter));
    r.SetI32(13, seconds);
    ASSERT_TRUE(emu.Send(0, probe::kPartyLimit, r).ok());
  }
  const Call& CallOf(char letter) { return emu.model().calls.at(emu.model().blanks.at(1001).calls.at(letter)); }
  std::int32_t Seconds(char letter) {
    Record r(PT_PROPERTY_MIN + 8);
    r.SetI32(PT_PROPERTY_ID, PT_PROP_PARTY_TALK).SetI32(PT_PROPERTY_LENGTH, 8).SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
    r.view().PutU8(PT_PROPERTY_MIN + 4, static_cast<std::uint8_t>(letter));
    emu.Send(kBlank, PT_MSG_BLANK_GET_PROPERTY, r);
    return I32(r, PT_PROPERTY_MIN);
  }
  std::map<char, std::int32_t> ReleasedAt() {
    std::map<char, std::int32_t> out;
    for (const auto& [letter, second] : emu.model().blanks.at(1001).released_at_limit) out[letter] = second;
    return out;
  }
};

TEST_F(PartyTalk, APartyIsReleasedAtItsLimitWhileTheOthersTalkOn) {
  Limit('B', 100);
  Limit('C', 30);
  Limit('D', kUnlimitedSeconds);
  EXPECT_EQ(emu.Talk(kBlank, 150), 150);
  EXPECT_EQ(ReleasedAt(), (std::map<char, std::int32_t>{{'B', 100}, {'C', 30}}));
  EXPECT_EQ(CallOf('C').state, kCallStateReleased);
  EXPECT_EQ(CallOf('D').state, kCallStateTalk);
  // Each party's seconds stop with its call.
  EXPECT_EQ(Seconds('B'), 100);
  EXPECT_EQ(Seconds('C'), 30);
  EXPECT_EQ(Seconds('D'), 150);
  EXPECT_TRUE(emu.model().blanks.at(1001).talking);

  // The payer hangs up: the talk is over at the next second.
  emu.ReleaseCall(kBlank, emu.model().blanks.at(1001).calls.at('A'));
  EXPECT_FALSE(emu.TalkSecond(kBlank));
  EXPECT_FALSE(emu.model().blanks.at(1001).talking);
  EXPECT_EQ(Seconds('D'), 150);
  EXPECT_EQ(emu.RequestsNumbered(0).size(), 0u);
  EXPECT_TRUE(emu.violations().empty());
}

TEST_F(PartyTalk, TheTalkEndsWithTheLastParty) {
  Limit('B', 40);
  Limit('C', 20);
  Limit('D', 0);  // a party the blank cannot time talks no second
  emu.Talk(kBlank, 100);
  EXPECT_EQ(emu.model().blanks.at(1001).talk_seconds, 40);
  EXPECT_EQ(ReleasedAt(), (std::map<char, std::int32_t>{{'B', 40}, {'C', 20}, {'D', 1}}));
  EXPECT_EQ(Seconds('D'), 0);
  EXPECT_FALSE(emu.model().blanks.at(1001).talking);
  EXPECT_EQ(emu.model().connections.at(801).state, 0);
  EXPECT_EQ(CallOf('A').state, kCallStateTalk) << "the host ends the talk, not the payer's call";
}

// A single called party is timed on its own seconds only inside a conference
// of the switch; a plain talk of A and B is timed as a whole.
TEST_F(PartyTalk, ASinglePartyIsTimedAloneInAConferenceOfTheSwitch) {
  for (bool joined : {false, true}) {
    SCOPED_TRACE(joined);
    TearDown();
    SetUp();
    Limit('B', 40);
    if (joined) emu.model().connections.at(801).conferences.push_back({.id = 1, .channels = {51, 52}});
    emu.Talk(kBlank, 60);
    EXPECT_EQ(Seconds('B'), joined ? 40 : 0);
    EXPECT_EQ(CallOf('B').state, joined ? kCallStateReleased : kCallStateTalk);
  }
}

}  // namespace
}  // namespace roundup::host::testing
