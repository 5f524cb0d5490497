// The seconds the payer's account allows each party, as asked of the tariff
// server for the party's own leg, and the longest talk the host is told.
#include <gtest/gtest.h>

#include <string>

#include "conference/party_letters.h"
#include "conference_switch_fixture.h"

namespace roundup::testing {
namespace {

class ConferenceLimitsTest : public ConferenceSwitchTest {
 protected:
  void SetUp() override {
    ConferenceSwitchTest::SetUp();
    Payer();
    Party(0, "88121001,88121002", "N1", "S1");
    Party(1, "88122001");
    host_.answers[PT_QUERY_LONGEST_TWO_LEGS] = [this](RecordView& q) {
      q.SetI32(PT_TALK_DURATION_SECONDS, seconds_);
      q.SetI32(PT_QRY_STATUS, status_);
      return true;
    };
  }
  std::int32_t seconds_ = 300;
  std::int32_t status_ = 0;
};

TEST_F(ConferenceLimitsTest, EachPartyIsAskedAsASingleCalledLeg) {
  struct Case {
    const char* name;
    char letter;
    bool attached;
    std::string number;
    std::string services;
    std::int32_t leg;
  };
  const Case cases[] = {
      // The first of several phones prices the leg.
      {"called party on its call", 'B', true, "88121001", "N1,S1", tariff_leg::kPartyB},
      {"called party without a call: its services only", 'B', false, "", "N1,S1",
       tariff_leg::kPartyB},
      {"the payer", 'A', true, "4952223344", "", tariff_leg::kPartyB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    conference_->SetLocPhones("4952223344");
    if (c.attached) {
      AttachA({.number = "4952223344"});
      AttachParty('B', {.channel = 31, .number = "88121001,88121002"});
    }
    host_.queries.clear();
    std::int32_t error = -5;
    EXPECT_EQ(conference_->GetPartyMaxDuration(&error, c.letter), 300);
    EXPECT_EQ(error, 0);
    const auto asked = Sent(PT_QUERY_LONGEST_TWO_LEGS);
    ASSERT_EQ(asked.size(), 1u);
    SentQuery q = asked[0];
    EXPECT_EQ(q.I32(PT_TALK_DURATION_LEG_COUNT), 1);
    EXPECT_EQ(q.Text(PT_TALK_DURATION_LEGS + PT_TALK_LEG_NUMBER, 64), c.number);
    EXPECT_EQ(q.Text(PT_TALK_DURATION_LEGS + PT_TALK_LEG_SERVICES, 1024), c.services);
    EXPECT_EQ(q.I32(PT_TALK_DURATION_LEGS + PT_TALK_LEG_LEG), c.leg);
  }
}

// Once a leg runs, its own last pricing is the limit: the question of the
// longest talk is keyed on the talk's start and would repeat an answer given
// before any money was spent.
TEST_F(ConferenceLimitsTest, ARunningLegIsTimedOnItsOwnLastPricing) {
  LegServer();
  AttachParty('B', {.channel = 31, .number = "88121001"});
  allowed_ = 240;
  LegIn('B', service_state::kStarted, 60);
  allowed_ = 120;
  ASSERT_TRUE(conference_->PartyTariffOf('B')->Service->Recalculate(61, false, "N1,S1", 0, false));
  host_.queries.clear();
  std::int32_t error = -5;
  EXPECT_EQ(conference_->GetPartyMaxDuration(&error, 'B'), 120);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(conference_->GetPartyMaxTalkDuration('B'), 120);
  allowed_ = -1;
  ASSERT_TRUE(conference_->PartyTariffOf('B')->Service->Recalculate(121, false, "N1,S1", 0, false));
  EXPECT_EQ(conference_->GetPartyMaxTalkDuration('B'), -1) << "spent: the host lets it go";
  EXPECT_TRUE(Sent(PT_QUERY_LONGEST_TWO_LEGS).empty());

  // A leg closed leaves the question to the server again.
  conference_->ClosePartyService(121, "N1,S1", 'B', false);
  EXPECT_EQ(conference_->GetPartyMaxDuration(nullptr, 'B'), 300);
  EXPECT_EQ(Sent(PT_QUERY_LONGEST_TWO_LEGS).size(), 1u);
}

TEST_F(ConferenceLimitsTest, APartyBeyondTheTariffRecordsIsNeverTimed) {
  const char beyond = IndexLetter(PartyTariffs::kCount);
  AttachParty(beyond, {.number = "88129999"});
  host_.queries.clear();
  std::int32_t error = -5;
  EXPECT_EQ(conference_->GetPartyMaxDuration(&error, beyond), 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(conference_->GetPartyMaxTalkDuration(beyond), 0);
  EXPECT_TRUE(host_.queries.empty());
}

TEST_F(ConferenceLimitsTest, TheServersErrorComesOut) {
  seconds_ = 0;
  status_ = 0x104;
  std::int32_t error = 0;
  EXPECT_EQ(conference_->GetPartyMaxDuration(&error, 'B'), 0);
  EXPECT_EQ(error, 0x104);
}

TEST_F(ConferenceLimitsTest, TheHostIsToldTheOrderedDurationWhenShorter) {
  struct Case {
    std::int32_t ordered;
    std::int32_t expected;
  };
  for (Case c : {Case{0, 300}, Case{120, 120}, Case{300, 300}, Case{900, 300}}) {
    SCOPED_TRACE(c.ordered);
    conference_->SetOrderedDuration(c.ordered);
    EXPECT_EQ(conference_->GetPartyMaxTalkDuration('B'), c.expected);
  }
  conference_->SetLocPhones("4952223344");
  EXPECT_EQ(conference_->GetMaxDuration(), 300);
}

}  // namespace
}  // namespace roundup::testing
