// Archive, annul and postpone of a conference: every party charged and every
// leg closed, OrderSum holding the payer's own leg, and nothing closed when a
// party cannot be charged.
#include <gtest/gtest.h>

#include <string>

#include "base/win1251.h"
#include "conference_switch_fixture.h"

namespace roundup::testing {
namespace {

class ConferenceCommandsTest : public ConferenceSwitchTest {
 protected:
  // Annul and postpone requests are accepted from the start, so a refusal in these tests comes
  // from the charging and not from the host.
  void SetUp() override {
    ConferenceSwitchTest::SetUp();
    LegServer();
    Payer();
    ServerError("server away");
    for (std::uint32_t request : {PT_REQ_BLANK_ANNUL, PT_REQ_BLANK_POSTPONE})
      host_.request_answers[request] = [](RecordView&) { return true; };
  }
  // Parties B and C talked 30 and 20 seconds on legs 1 and 2; the payer's leg
  // is closed at 1.5000.
  void Talked() {
    // B has no services and C has S2, which lets the tests tell the two closing queries apart.
    Party(0, "88121001");
    Party(1, "88122001", "", "S2");
    AttachParty('B', {.number = "88121001"});
    AttachParty('C', {.number = "88122001"});
    LegIn('B', service_state::kStarted, 30);
    LegIn('C', service_state::kStarted, 20);
    conference_->SetSumA(15000);
    // Forgets the queries that opened and priced the legs, so later checks see only those of the
    // command.
    host_.queries.clear();
  }
  bool Archived() const { return Commands(PT_REQ_BLANK_ARCHIVE, kBlankHandle) > 0; }
};

// The legs close in party order, B with its 30 seconds first, then C with its services. Their
// charges of 10000 and 20000 stay in their own records: OrderSum is the payer's 15000, not the
// total of 45000.
TEST_F(ConferenceCommandsTest, ArchiveClosesEveryLegAndKeepsThePayersLegInOrderSum) {
  Talked();
  ASSERT_TRUE(conference_->Archive(0));
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service, nullptr);
  EXPECT_EQ(conference_->PartyTariffOf('C')->Service, nullptr);
  EXPECT_EQ(conference_->PartyTariffOf('B')->Money, 10000);
  EXPECT_EQ(conference_->PartyTariffOf('C')->Money, 20000);
  EXPECT_EQ(conference_->PartyTariffOf('A')->Money, 15000);
  EXPECT_EQ(conference_->GetOrderSum(), 15000);
  EXPECT_EQ(conference_->GetState(), blank_state::kArchived);
  auto closes = Sent(PT_QUERY_CLOSE_SERVICE);
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[0].I32(PT_CLOSE_SERVICE_SECONDS), 30);
  EXPECT_EQ(closes[1].Text(PT_CLOSE_SERVICE_SERVICES, 1024), "S2");
  EXPECT_EQ(Commands(PT_REQ_CALL_HANG_UP, 0x500u + 'B'), 0) << "no call is hung up";
}

TEST_F(ConferenceCommandsTest, ArchiveIsRefusedWhileAPartyCannotPay) {
  // Must come before Talked, so that the legs are already refused payment while they run.
  allowed_ = -1;
  Talked();
  // The second attempt shows that a refusal does not wear off: the message is the same, B's leg
  // stays open and the blank is still not archived.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_FALSE(conference_->Archive(0));
    EXPECT_EQ(conference_->GetLastMessage(),
              std::string("Недостаточно денег для оплаты услуг!"_cp));
    EXPECT_NE(conference_->PartyTariffOf('B')->Service, nullptr);
    EXPECT_NE(conference_->GetState(), blank_state::kArchived);
  }
}

// Both ways of charging fail at first, the cost question and the opening of a leg, so B keeps no
// charge and the blank is not annulled. Then only the cost question is answered. That suffices, as
// a party without a leg can pay its services alone: B gets 4000, which is 0.4000.
TEST_F(ConferenceCommandsTest, AnnulWithTheTariffServerFailingChargesNothingAndIsRefused) {
  Party(0, "88121001", "", "S1");
  host_.Refuse(PT_QUERY_SERVICES_COST, 0x102);
  host_.Refuse(PT_QUERY_OPEN_SERVICE, 0x102);
  EXPECT_FALSE(conference_->Annul(0));
  EXPECT_NE(conference_->GetState(), blank_state::kAnnulled);
  EXPECT_EQ(conference_->PartyTariffOf('B')->Money, 0);
  EXPECT_EQ(conference_->GetLastMessage(), "server away");

  host_.answers[PT_QUERY_SERVICES_COST] = [](RecordView& q) {
    q.SetI64(PT_SERVICES_COST_AMOUNT, 4000);
    return true;
  };
  EXPECT_TRUE(conference_->Annul(0));
  EXPECT_EQ(conference_->PartyTariffOf('B')->Money, 4000);
  EXPECT_EQ(conference_->GetState(), blank_state::kAnnulled);
}

// Legs with talk time on them carry money, so postponing is refused and B's leg stays open. A leg
// that was started but never answered costs nothing; it is closed and the blank is postponed.
TEST_F(ConferenceCommandsTest, PostponeOnlyWithoutMoney) {
  Talked();
  EXPECT_FALSE(conference_->Postpone());
  EXPECT_NE(conference_->PartyTariffOf('B')->Service, nullptr);

  // Rebuilds the fixture by hand, as the second half needs a conference without charges.
  TearDown();
  SetUp();
  Party(0, "88121001");
  AttachParty('B', {.number = "88121001"});
  ASSERT_TRUE(conference_->StartPartyService('B'));  // dialled, never answered
  EXPECT_TRUE(conference_->Postpone());
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service, nullptr);
  EXPECT_EQ(conference_->GetState(), blank_state::kPostponed);
}

// Having a connection is not enough: without a conference on it the answer is still 0 and no
// PT_REQ_CONN_DELETE_CONF goes out.
TEST_F(ConferenceCommandsTest, LeavingWithoutAConferenceAsksNothing) {
  EXPECT_EQ(conference_->LeaveUserConference(), 0);
  connection_ = kConnection;
  EXPECT_EQ(conference_->LeaveUserConference(), 0);
  EXPECT_EQ(Commands(PT_REQ_CONN_DELETE_CONF, kConnection), 0);
}

}  // namespace
}  // namespace roundup::testing
