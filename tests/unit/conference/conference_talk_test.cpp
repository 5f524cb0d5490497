// The talk handlers of a conference on each party's own leg: the talk's start,
// its checkpoints, the question whether it may go on, whether the parties are
// ready, and its end. The standard blank's single B-leg is never used.
#include <gtest/gtest.h>

#include <string>

#include "conference_switch_fixture.h"

namespace roundup::testing {
namespace {

class ConferenceTalkTest : public ConferenceSwitchTest {
 protected:
  static constexpr std::uint32_t kCallC = 0x500u + 'C';

  // The payer calling in; parties B and C answered, their legs opened.
  void SetUp() override {
    ConferenceSwitchTest::SetUp();
    LegServer();
    Payer();
    Party(0, "88121001", "", "S1");
    Party(1, "88122001");
    AttachA({.incoming = true, .number = kPayer});
    AttachB({.channel = 31, .number = "88121001"});
    AttachParty('C', {.channel = 33, .number = "88122001"});
    connection_ = kConnection;
    connection_state_ = 1;
    ASSERT_TRUE(conference_->StartPartyService('B'));
    ASSERT_TRUE(conference_->StartPartyService('C'));
    host_.queries.clear();
    commands_.clear();
  }
  const tBlankTarService* Leg(char letter) {
    return conference_->PartyTariffOf(letter)->Service.get();
  }
  bool ConnectionEnded() const { return Commands(PT_REQ_CONN_END, kConnection) > 0; }
};

TEST_F(ConferenceTalkTest, TheTalkStartsEveryPartysLeg) {
  const tBlankTarService* b = Leg('B');
  conference_->RetariffTalk();
  EXPECT_FALSE(ConnectionEnded());
  EXPECT_EQ(Sent(PT_QUERY_START_SERVICE).size(), 2u);
  EXPECT_EQ(Leg('B'), b) << "the held leg is kept";
  EXPECT_EQ(Leg('B')->ServiceState(), service_state::kStarted);
  EXPECT_EQ(Leg('C')->ServiceState(), service_state::kStarted);
  EXPECT_EQ(conference_->PartyTariffOf('C')->EndCode, 9);
  EXPECT_EQ(conference_->ServiceB(), nullptr);
  EXPECT_GT(conference_->GetTalkStart(), 0);
}

TEST_F(ConferenceTalkTest, APartyWhoseLegFailsLeavesAloneTheOthersTalkOn) {
  host_.answers[PT_QUERY_START_SERVICE] = [](RecordView& q) {
    if (q.I32(PT_START_SERVICE_SERVICE_ID) == 1) return true;  // B's leg
    q.SetI32(PT_QRY_STATUS, 0x102);
    q.SetI32(PT_QRY_RESULT, 5);
    return true;
  };
  conference_->RetariffTalk();
  EXPECT_FALSE(ConnectionEnded());
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallC), 1);
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallB), 0);

  host_.Refuse(PT_QUERY_START_SERVICE, 0x102);
  conference_->PartyTariffOf('B')->Service.reset();
  conference_->RetariffTalk();
  EXPECT_TRUE(ConnectionEnded()) << "no party's leg runs";
}

TEST_F(ConferenceTalkTest, CheckpointsPriceEveryLegAndEndOnlyWhenNoneRuns) {
  conference_->RetariffTalk();
  conference_->PartyTariffOf('B')->Duration = 30;
  conference_->PartyTariffOf('C')->Duration = 20;
  host_.queries.clear();
  conference_->TalkCheckpoint(1);
  std::vector<std::int32_t> seconds;
  for (SentQuery q : Sent(PT_QUERY_RECALC_SERVICE)) seconds.push_back(q.I32(PT_RECALC_SERVICE_SECONDS));
  EXPECT_EQ(seconds, (std::vector<std::int32_t>{30, 20}));
  EXPECT_FALSE(ConnectionEnded());

  host_.Refuse(PT_QUERY_RECALC_SERVICE, 0x102);
  conference_->TalkCheckpoint(1);
  EXPECT_TRUE(ConnectionEnded());
}

// The server answers a leg whose money is spent with a negative allowance:
// that party alone is let go, at a checkpoint as on its own period, and only
// while its call still runs.
TEST_F(ConferenceTalkTest, APartyWhoseMoneyIsSpentIsLetGoAlone) {
  conference_->RetariffTalk();
  allow = [](const std::string& services) { return services == "S1" ? 600 : -1; };  // C spent
  commands_.clear();
  conference_->TalkCheckpoint(1);
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallC), 1);
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallB), 0);
  EXPECT_FALSE(ConnectionEnded()) << "B talks on";

  commands_.clear();
  conference_->PartyTariffOf('C')->Duration = 61;
  for (int tick = 0; tick < 4; ++tick) conference_->OnTimer();
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallC), 1)
      << "once on the party's own period, not on every tick its seconds stand still";

  calls_[kCallC].phase = 0;  // the switch has ended C's call
  commands_.clear();
  conference_->TalkCheckpoint(1);
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallC), 0);
}

TEST_F(ConferenceTalkTest, AskingToGoOnNeverReplacesAHeldLeg) {
  const tBlankTarService* b = Leg('B');
  EXPECT_TRUE(conference_->CanContinueTalk());
  EXPECT_TRUE(conference_->CanContinueTalk());
  EXPECT_EQ(Sent(PT_QUERY_OPEN_SERVICE).size(), 0u);
  EXPECT_EQ(Leg('B'), b);

  conference_->PartyTariffOf('C')->Service.reset();
  EXPECT_TRUE(conference_->CanContinueTalk());
  EXPECT_EQ(Sent(PT_QUERY_OPEN_SERVICE).size(), 1u) << "only the party without a leg";
}

TEST_F(ConferenceTalkTest, ReadyWhenEveryAnsweredPartyHoldsALeg) {
  EXPECT_TRUE(conference_->IsReadyToConnect());
  conference_->PartyTariffOf('C')->Service.reset();
  EXPECT_FALSE(conference_->IsReadyToConnect());
}

TEST_F(ConferenceTalkTest, TheEndOfTheTalkReachesEveryParty) {
  conference_->RetariffTalk();
  conference_->PartyTariffOf('B')->Duration = 30;  // short of the limit
  commands_.clear();
  conference_->TalkEnded(1, 0);
  EXPECT_EQ(conference_->PartyTariffOf('B')->EndCode, 8);
  EXPECT_EQ(conference_->PartyTariffOf('C')->EndCode, 8);
  for (std::uint32_t call : {kCallA, kCallB, kCallC})
    EXPECT_EQ(Values(PT_REQ_CALL_SET_STATE, call), std::vector<std::int32_t>{4}) << call;
}

}  // namespace
}  // namespace roundup::testing
