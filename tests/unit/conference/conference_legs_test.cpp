// Each called party's leg through its life on the payer's account: opened on
// its call, stopped or closed in each state, its money moving from the order
// amount into the party's record; and the payer's leg closing into record 'A'.
#include <gtest/gtest.h>

#include <string>

#include "conference/party_letters.h"
#include "conference_switch_fixture.h"

namespace roundup::testing {
namespace {

// Gives each test a payer and three called parties, where index 0 is B, 1 is C and 2 is D. Only B
// has several phones, a note and services, so B shows how the texts are joined while C and D show
// the empty case. The base SetUp must run first, since the rest fills the conference and host it
// prepares.
class ConferenceLegsTest : public ConferenceSwitchTest {
 protected:
  void SetUp() override {
    ConferenceSwitchTest::SetUp();
    LegServer();
    Payer();
    Party(0, "88121001,88121002", "Н1", "У1,У2");
    Party(1, "88122001");
    Party(2, "88123001");
  }
};

TEST_F(ConferenceLegsTest, StartOpensTheLegOnThePartysOwnCall) {
  AttachParty('C', {.channel = 33, .number = "88122001"});
  ASSERT_TRUE(conference_->StartPartyService('C'));

  SentQuery open = Sent(PT_QUERY_OPEN_SERVICE).back();
  // C's leg goes to the server as a party B leg: the tariff side sees a called leg, and the letter
  // only selects the record that holds it.
  EXPECT_EQ(open.I32(PT_OPEN_SERVICE_LEG), tariff_leg::kPartyB);
  EXPECT_EQ(open.Text(PT_OPEN_SERVICE_NUMBER, 64), "88122001");
  EXPECT_EQ(open.Text(PT_OPEN_SERVICE_CALL_NUMBER, 64), "88122001");
  EXPECT_EQ(open.I32(PT_OPEN_SERVICE_CHANNEL), 33);
  const PartyTariff* c = conference_->PartyTariffOf('C');
  ASSERT_NE(c->Service, nullptr);
  EXPECT_EQ(c->Service->ServiceState(), service_state::kCreated);
  EXPECT_EQ(Commands(PT_REQ_CALL_COMMAND_18, 0x500u + 'C'), 1);
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service, nullptr);
}

TEST_F(ConferenceLegsTest, StartIsRefusedWithoutARecordCallOrLeg) {
  AttachA({.number = "4952223344"});
  AttachParty('D', {.number = "88123001"});
  // Records have indexes 0 to kCount - 1, so this is the first letter without one. Its call is
  // attached, which leaves the absent record as the reason for the refusal.
  const char beyond = IndexLetter(PartyTariffs::kCount);
  AttachParty(beyond, {.number = "88124001"});
  EXPECT_FALSE(conference_->StartPartyService('B')) << "no call";
  EXPECT_FALSE(conference_->StartPartyService('A')) << "the payer's leg is not a party's";
  EXPECT_FALSE(conference_->StartPartyService(beyond)) << "no tariff record";
  host_.Refuse(PT_QUERY_OPEN_SERVICE, 0x102);
  EXPECT_FALSE(conference_->StartPartyService('D')) << "the server refuses the leg";
  EXPECT_EQ(conference_->PartyTariffOf('D')->Service, nullptr);
  // The single query is D's. The three earlier refusals were decided before the server was asked.
  EXPECT_EQ(Sent(PT_QUERY_OPEN_SERVICE).size(), 1u);
}

TEST_F(ConferenceLegsTest, ThePartysServicesTextIsNotesThenServices) {
  // The note and the two services are joined by commas; a party with neither gives an empty text,
  // without a stray comma.
  EXPECT_EQ(conference_->GetPartyServicesText('B'), "Н1,У1,У2");
  EXPECT_EQ(conference_->GetPartyServicesText('C'), "");
  EXPECT_EQ(conference_->GetPartyServicesText('A'), "");
  AttachParty('B', {.number = "88121001"});
  ASSERT_TRUE(conference_->StartPartyService('B'));
  EXPECT_EQ(Sent(PT_QUERY_OPEN_SERVICE).back().Text(PT_OPEN_SERVICE_SERVICES, 1024), "Н1,У1,У2");
}

TEST_F(ConferenceLegsTest, StopAndCloseInEachState) {
  struct Case {
    const char* name;
    std::uint8_t state;
    bool close;  // ClosePartyService(40, text, forced) rather than StopPartyService(7)
    bool forced;
    // The close query, when one is sent: its seconds, end code and services.
    bool closed;
    std::int32_t seconds;
    std::int32_t end_code;
    std::string services;
    bool recalculated;  // a stop recalculates a running leg instead
  };
  const std::string text = "Н1,У1,У2";
  // A leg never started is closed with 0 seconds and no services, whatever the caller passes, and
  // even a stop closes it, under the stop's own code 7. A leg started or finally priced survives a
  // stop, which only prices it again. A forced close sends 501 in place of a normal end code, an
  // unforced one sends 0.
  const Case cases[] = {
      {"stop, never started", 1, false, false, true, 0, 7, "", false},
      {"stop, started", 2, false, false, false, 0, 0, "", true},
      {"stop, finally recalculated", 3, false, false, false, 0, 0, "", true},
      {"close, never started, forced", 1, true, true, true, 0, 501, "", false},
      {"close, started, forced", 2, true, true, true, 40, 501, text, false},
      {"close, finally recalculated", 3, true, false, true, 40, 0, text, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AttachParty('B', {.number = "88121001"});
    tBlankTarService* leg = LegIn('B', c.state, 40);
    ASSERT_NE(leg, nullptr);
    // Differs from the 40 passed to the close, so the queries show their source: a close sends the
    // caller's 40, a stop's recalculation the record's 45.
    conference_->PartyTariffOf('B')->Duration = 45;  // talked on since
    // Read before the action, because a close drops the record's hold on the leg and the raw
    // pointer may then dangle.
    const Money running = leg->IsRunning() ? 10000 : 0;
    EXPECT_EQ(conference_->GetOrderAmount(), running);
    host_.queries.clear();

    if (c.close)
      conference_->ClosePartyService(40, text, 'B', c.forced);
    else
      conference_->StopPartyService(7, 'B');

    const PartyTariff* b = conference_->PartyTariffOf('B');
    const auto closes = Sent(PT_QUERY_CLOSE_SERVICE);
    ASSERT_EQ(closes.size(), c.closed ? 1u : 0u);
    if (c.closed) {
      SentQuery q = closes[0];
      EXPECT_EQ(q.I32(PT_CLOSE_SERVICE_SECONDS), c.seconds);
      EXPECT_EQ(q.I32(PT_CLOSE_SERVICE_END_CODE), c.end_code);
      EXPECT_EQ(q.Text(PT_CLOSE_SERVICE_SERVICES, 1024), c.services);
      EXPECT_EQ(b->Service, nullptr);
    } else {
      EXPECT_NE(b->Service, nullptr);
    }
    // Closed money lives in the record; only a running leg counts in the order.
    EXPECT_EQ(b->Money, c.close ? 10000 : 0);
    EXPECT_EQ(conference_->GetOrderAmount(), c.closed ? 0 : running);
    const auto recalcs = Sent(PT_QUERY_RECALC_SERVICE);
    ASSERT_EQ(recalcs.size(), c.recalculated ? 1u : 0u);
    if (c.recalculated) {
      SentQuery q = recalcs[0];
      EXPECT_EQ(q.I32(PT_RECALC_SERVICE_SECONDS), 45);
      EXPECT_EQ(q.View().U8(PT_RECALC_SERVICE_FINAL), 0);
      EXPECT_EQ(q.Text(PT_RECALC_SERVICE_SERVICES, 1024), text);
      EXPECT_EQ(b->EndCode, 7);
    }
  }
}

TEST_F(ConferenceLegsTest, OrderAmountCountsRunningLegsAndClosingMovesThemToMoney) {
  conference_->SetSumA(5000);
  // The scripted money follows the leg's number, not its seconds: 10, 20 and 30 seconds give
  // 10000, 20000 and 30000, and with the payer's 5000 the order comes to 65000.
  for (char letter : {'B', 'C', 'D'}) {
    AttachParty(letter, {.number = "8812"});
    LegIn(letter, service_state::kStarted, 10 * (LetterIndex(letter)));
  }
  // Legs 1, 2 and 3: B, C and D.
  EXPECT_EQ(conference_->GetOrderAmount(), 5000 + 10000 + 20000 + 30000);

  host_.queries.clear();
  conference_->UpdateServices();
  std::vector<std::int32_t> seconds;
  for (SentQuery q : Sent(PT_QUERY_RECALC_SERVICE)) {
    seconds.push_back(q.I32(PT_RECALC_SERVICE_SECONDS));
    EXPECT_EQ(q.View().U8(PT_RECALC_SERVICE_FINAL), 0);
  }
  EXPECT_EQ(seconds, (std::vector<std::int32_t>{10, 20, 30}));

  // C's 20000 leaves the order as it enters the record, so 65000 falls to 45000 and nothing is
  // counted twice.
  conference_->ClosePartyService(20, {}, 'C', false);
  EXPECT_EQ(conference_->PartyTariffOf('C')->Money, 20000);
  EXPECT_EQ(conference_->GetOrderAmount(), 5000 + 10000 + 30000);

  host_.queries.clear();
  conference_->CloseAllPartyServices(true);
  auto closes = Sent(PT_QUERY_CLOSE_SERVICE);
  // Two closes for three parties: C holds no leg any more and is passed over. The first is B's leg
  // 1, the second D's. The payer's 5000 stays in the order, since only party legs are closed.
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[0].I32(PT_CLOSE_SERVICE_SERVICE_ID), 1);
  EXPECT_EQ(closes[1].I32(PT_CLOSE_SERVICE_END_CODE), 501);
  EXPECT_EQ(conference_->PartyTariffOf('D')->Money, 30000);
  EXPECT_EQ(conference_->GetOrderAmount(), 5000);
}

// The payer's sum, set to 30000, must reach record A when the leg closes, and from then on the
// payer can no longer be connected.
TEST_F(ConferenceLegsTest, ThePayersClosedLegIsRecordAsMoney) {
  conference_->SetSumA(30000);
  conference_->CloseServiceA(0, {}, false);
  EXPECT_EQ(conference_->PartyTariffOf('A')->Money, 30000);
  EXPECT_FALSE(conference_->CanConnectParty('A'));
}

// StartServiceB puts the leg in B's party record and leaves ServiceB() null, so code that needs
// the leg must look in the record. The leg is opened but not started, which is why StopServiceB
// closes it with the given code 3 instead of pricing it again.
TEST_F(ConferenceLegsTest, TheStandardBSlotsWorkOnTheFirstPartysRecord) {
  AttachB({.number = "88121001"});
  ASSERT_TRUE(conference_->StartServiceB());
  EXPECT_EQ(conference_->ServiceB(), nullptr);
  ASSERT_NE(conference_->PartyTariffOf('B')->Service, nullptr);
  conference_->StopServiceB(3);
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service, nullptr);
  EXPECT_EQ(Sent(PT_QUERY_CLOSE_SERVICE).back().I32(PT_CLOSE_SERVICE_END_CODE), 3);
}

}  // namespace
}  // namespace roundup::testing
