// Charging the called parties when the order closes: on each party's own leg,
// or as the cost of the services of a party without one. A charge the account
// cannot pay or the server cannot price is a failure, also when repeated.
#include <gtest/gtest.h>

#include <string>

#include "base/win1251.h"
#include "conference_switch_fixture.h"

namespace roundup::testing {
namespace {

class ConferenceChargesTest : public ConferenceSwitchTest {
 protected:
  void SetUp() override {
    ConferenceSwitchTest::SetUp();
    LegServer();
    Payer();
    ServerError("server away");
  }
  void ServicesCost(Money cost, std::int32_t status = 0) {
    host_.answers[PT_QUERY_SERVICES_COST] = [cost, status](RecordView& q) {
      q.SetI64(PT_SERVICES_COST_AMOUNT, cost);
      q.SetI32(PT_QRY_STATUS, status);
      if (status != 0) q.SetI32(PT_QRY_RESULT, 5);
      return true;
    };
  }
};

TEST_F(ConferenceChargesTest, OnTheirLegs) {
  const std::string no_money = std::string("Недостаточно денег для оплаты услуг!"_cp);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool charged;
    std::string message;
    int opens;  // legs the charge asked the server to open
  };
  const Case cases[] = {
      {"a party with services gets a leg, started and finally priced",
       [this] { Party(0, "88121001,88121002", "", "S1"); }, true, "", 1},
      {"a never-answered party with nothing ordered is done",
       [this] {
         Party(0, "88121001");
         host_.Refuse(PT_QUERY_OPEN_SERVICE, 0x102);
       },
       true, "", 0},
      {"a leg the server will not open", [this] {
         Party(0, "88121001", "", "S1");
         host_.Refuse(PT_QUERY_OPEN_SERVICE, 0x102);
       },
       false, "server away", 1},
      {"a running leg already priced with the services",
       [this] {
         Party(0, "88121001", "", "S1");
         AttachParty('B', {.number = "88121001"});
         LegIn('B', service_state::kStarted, 20);
         host_.queries.clear();
       },
       true, "", 0},
      {"a running leg whose charge was refused is asked again and refused again",
       [this] {
         Party(0, "88121001", "", "S1");
         AttachParty('B', {.number = "88121001"});
         allowed_ = -1;
         LegIn('B', service_state::kStarted, 20);
         host_.queries.clear();
       },
       false, no_money, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange();
    host_.queries.clear();
    EXPECT_EQ(conference_->ChargeServicesOnB(), c.charged);
    EXPECT_EQ(conference_->GetLastMessage(), c.message);
    auto opened = Sent(PT_QUERY_OPEN_SERVICE);
    ASSERT_EQ(static_cast<int>(opened.size()), c.opens);
    if (c.opens && c.charged) {
      // The first phone prices the leg; no call, so no channel.
      EXPECT_EQ(opened[0].Text(PT_OPEN_SERVICE_NUMBER, 64), "88121001");
      EXPECT_EQ(opened[0].I32(PT_OPEN_SERVICE_CHANNEL), -1);
      auto started = Sent(PT_QUERY_START_SERVICE);
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0].F64(PT_START_SERVICE_START), -1.0);
      SentQuery priced = Sent(PT_QUERY_RECALC_SERVICE).back();
      EXPECT_EQ(priced.View().U8(PT_RECALC_SERVICE_FINAL), 1);
      EXPECT_EQ(priced.Text(PT_RECALC_SERVICE_SERVICES, 1024), "S1");
    }
  }
}

TEST_F(ConferenceChargesTest, EveryPartyIsTriedWhenOneFails) {
  Party(0, "88121001", "", "S1");
  Party(1, "88122001", "", "S2");
  auto open = host_.answers[PT_QUERY_OPEN_SERVICE];
  host_.answers[PT_QUERY_OPEN_SERVICE] = [open](RecordView& q) {
    if (q.FixedText(PT_OPEN_SERVICE_NUMBER, 64) != "88121001") return open(q);
    q.SetI32(PT_QRY_STATUS, 0x102);
    q.SetI32(PT_QRY_RESULT, 5);
    return true;
  };
  EXPECT_FALSE(conference_->ChargeServicesOnB());
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service, nullptr);
  ASSERT_NE(conference_->PartyTariffOf('C')->Service, nullptr);
  EXPECT_EQ(conference_->PartyTariffOf('C')->Service->ServiceState(), service_state::kFinal);
}

TEST_F(ConferenceChargesTest, AloneEachPartyWithoutALegPaysItsServices) {
  Party(0, "88121001,88121002", "N1", "S1");
  Party(1, "88122001");                    // nothing ordered: nothing asked
  Party(2, "88123001", "", "S3");
  AttachParty('D', {.number = "88123001"});
  ASSERT_TRUE(conference_->StartPartyService('D'));  // charged on its leg, not here
  ServicesCost(7000);
  host_.queries.clear();

  EXPECT_FALSE(conference_->ChargeServicesAlone());
  auto asked = Sent(PT_QUERY_SERVICES_COST);
  ASSERT_EQ(asked.size(), 1u);
  SentQuery q = asked[0];
  EXPECT_EQ(q.Text(PT_SERVICES_COST_SERVICES, 1024), "N1,S1");
  EXPECT_EQ(q.Text(PT_SERVICES_COST_NUMBER, 64), "88121001");
  EXPECT_EQ(q.I32(PT_SERVICES_COST_LEG), tariff_leg::kPartyB);
  EXPECT_EQ(q.I32(PT_SERVICES_COST_CHANNEL), -1);
  EXPECT_EQ(conference_->PartyTariffOf('B')->Money, 7000);
  EXPECT_EQ(conference_->PartyTariffOf('C')->Money, 0);
  EXPECT_EQ(conference_->PartyTariffOf('D')->Money, 0);
}

TEST_F(ConferenceChargesTest, ServicesChargedAloneAreNotChargedAgainOnALeg) {
  // An annul charges the parties without a leg alone; a party with a leg makes
  // that pass fail, and the charge on legs that follows must leave B alone.
  Party(0, "88121001", "", "S1");
  Party(1, "88123001", "", "S3");
  AttachParty('C', {.number = "88123001"});
  ASSERT_TRUE(conference_->StartPartyService('C'));
  ServicesCost(7000);
  ASSERT_FALSE(conference_->ChargeServicesAlone());
  ASSERT_EQ(conference_->PartyTariffOf('B')->Money, 7000);
  host_.queries.clear();

  conference_->ChargeServicesOnB();
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service, nullptr);
  EXPECT_EQ(Sent(PT_QUERY_OPEN_SERVICE).size(), 0u);
  EXPECT_EQ(conference_->PartyTariffOf('B')->Money, 7000);

  // Services changed since: those are charged on a leg.
  conference_->ConfPhones().Set("s0", "S1,S2");
  conference_->ChargeServicesOnB();
  EXPECT_EQ(Sent(PT_QUERY_OPEN_SERVICE).size(), 1u);
}

TEST_F(ConferenceChargesTest, AloneAFailedCostQuestionIsAFailure) {
  Party(0, "88121001", "", "S1");
  ServicesCost(0, 0x102);
  EXPECT_FALSE(conference_->ChargeServicesAlone());
  EXPECT_EQ(conference_->PartyTariffOf('B')->Money, 0);
  EXPECT_EQ(conference_->GetLastMessage(), "server away");
}

TEST_F(ConferenceChargesTest, WithoutAPayerNothingIsAskedAndTheRefusalSaysWhy) {
  // Created before the operator typed the payer; a party has a service.
  conference_ = NewConference();
  Party(0, "88121001", "", "S1");
  host_.queries.clear();
  for (bool alone : {false, true}) {
    SCOPED_TRACE(alone ? "alone" : "on legs");
    conference_->SetLastMessage({});
    EXPECT_FALSE(alone ? conference_->ChargeServicesAlone() : conference_->ChargeServicesOnB());
    EXPECT_EQ(conference_->GetLastMessage(), "Бланк не авторизован!"_cp);
  }
  EXPECT_EQ(host_.Count(PT_QUERY_AUTHORISE), 0);
  EXPECT_EQ(host_.Count(PT_QUERY_SERVICES_COST), 0);
}

}  // namespace
}  // namespace roundup::testing
