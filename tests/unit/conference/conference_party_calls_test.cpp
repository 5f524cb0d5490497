// The party legs through the calls of a conference: a called party's leg
// opened when its call is answered, stopped or closed when its call is
// released without touching the payer's leg, and priced again on the host's
// timer once per period of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/win1251.h"
#include "conference/party_letters.h"
#include "conference_talk_fixture.h"
#include "services/blank_tar_service.h"

namespace roundup::testing {
namespace {

using namespace literals;

// One recalculation as the server saw it.
struct Recalc {
  std::int32_t service;
  std::int32_t seconds;
  bool final;
  bool operator==(const Recalc&) const = default;
};

class ConferencePartyCallsTest : public ConferenceTalkTest {
 protected:
  void SetUp() override {
    ConferenceTalkTest::SetUp();
    next_service_ = 100;
    period_ = 60;
    host_.answers[PT_QUERY_OPEN_SERVICE] = [this](RecordView& q) {
      q.SetI32(PT_OPEN_SERVICE_SERVICE_ID, next_service_++);
      q.SetI32(1170, period_);
      q.SetI32(1182, 600);
      return true;
    };
    host_.answers[PT_QUERY_START_SERVICE] = [](RecordView& q) {
      q.SetI32(1186, 600);
      return true;
    };
    host_.answers[PT_QUERY_RECALC_SERVICE] = [](RecordView& q) {
      q.SetI32(1118, 600);
      q.SetI64(1126, 30000);  // 3.00
      return true;
    };
    host_.answers[PT_QUERY_CLOSE_SERVICE] = [](RecordView& q) {
      q.SetI64(1105, 45000);  // 4.50
      return true;
    };
    LongestTalk(600);
  }

  // A leg for `letter` in `state` (1 opened, 2 started, 3 finally priced) with
  // the given period, as a party's answered call leaves it.
  std::shared_ptr<tBlankTarService> Leg(char letter, std::uint8_t state, std::int32_t period = 60) {
    period_ = period;
    std::shared_ptr<tBlankTarService> service =
        conference_->CreateTarService("111", "111", false, -1, {});
    EXPECT_NE(service, nullptr);
    if (state >= service_state::kStarted) service->Start(-1, 0, now_, "111", {}, false);
    if (state == service_state::kFinal) service->Recalculate(0, true, {}, 0, false);
    EXPECT_EQ(service->ServiceState(), state);
    conference_->PartyTariffOf(letter)->Service = service;
    return service;
  }
  std::vector<Recalc> Recalculations() {
    std::vector<Recalc> out;
    for (auto& q : host_.queries)
      if (q.code == PT_QUERY_RECALC_SERVICE)
        out.push_back({q.I32(48), q.I32(52), q.View().U8(64) != 0});
    return out;
  }
  // The close queries as (service, end code, seconds).
  std::vector<std::vector<std::int32_t>> Closes() {
    std::vector<std::vector<std::int32_t>> out;
    for (auto& q : host_.queries)
      if (q.code == PT_QUERY_CLOSE_SERVICE) out.push_back({q.I32(48), q.I32(64), q.I32(52)});
    return out;
  }

  std::int32_t next_service_ = 100;
  std::int32_t period_ = 60;
};

TEST_F(ConferencePartyCallsTest, TheTimerPricesEachLegOncePerItsOwnPeriod) {
  AttachParty('A');
  period_ = 7;
  ASSERT_TRUE(conference_->StartServiceA());  // service 100
  conference_->ServiceA()->Start(21, 0, now_, "111", {}, false);
  Leg('B', service_state::kStarted, 60);   // service 101
  Leg('C', service_state::kStarted, 5);    // 102: too short a period
  Leg('D', service_state::kCreated, 30);   // 103: not running
  conference_->SetPartyTalkDuration('C', 10);
  conference_->SetPartyTalkDuration('E', 500);  // no leg: not in the talk duration
  host_.queries.clear();
  std::vector<std::int32_t> b_at, a_at;
  for (std::int32_t s = 0; s <= 185; ++s) {
    conference_->SetPartyTalkDuration('B', s);
    conference_->SetPartyTalkDuration('D', s);
    host_.queries.clear();
    conference_->OnTimer();
    for (const Recalc& r : Recalculations()) {
      EXPECT_FALSE(r.final);
      if (r.service == 101) b_at.push_back(r.seconds);
      else if (r.service == 100) a_at.push_back(r.seconds);
      else ADD_FAILURE() << "service " << r.service << " at " << s;
    }
  }
  EXPECT_EQ(b_at, (std::vector<std::int32_t>{1, 61, 121, 181}));
  // The payer's leg (period 7) runs on the seconds of the parties holding a
  // leg, summed: B's, C's 10 and D's; E holds none.
  std::vector<std::int32_t> expected_a;
  for (std::int32_t s = 0; s <= 185; ++s)
    if ((2 * s + 10) % 7 == 1) expected_a.push_back(2 * s + 10);
  EXPECT_EQ(a_at, expected_a);
}

TEST_F(ConferencePartyCallsTest, ForcedDialOfThePayerOnTheTimer) {
  AttachParty('A', {.channel = -1});
  conference_->SetForcedDialA(true);
  conference_->OnTimer();
  EXPECT_EQ(Commands(PT_REQ_CALL_DIAL, HandleOf('A')), 1);
  EXPECT_FALSE(conference_->ForcedDialA());
  EXPECT_EQ(LogLines().back(), "Forced AutoDial A");
  conference_->OnTimer();
  EXPECT_EQ(Commands(PT_REQ_CALL_DIAL, HandleOf('A')), 1);
}

TEST_F(ConferencePartyCallsTest, AReleasedPartyEndsItsOwnLegOnly) {
  struct Case {
    const char* name;
    std::uint8_t leg_state;
    std::uint8_t phase;
    std::vector<Recalc> recalculations;   // of the party's leg (101)
    std::vector<std::vector<std::int32_t>> closes;
    bool leg_kept;
  };
  const Case cases[] = {
      {"opened only: closed by force", service_state::kCreated, 0, {}, {{101, 501, 0}}, false},
      {"started: stopped", service_state::kStarted, 0, {{101, 40, false}}, {}, true},
      // Finally priced at its answer, the leg must not run on after its call.
      {"finally priced: stopped", service_state::kFinal, 0, {{101, 40, false}}, {}, true},
      {"still in the talk phase: nothing", service_state::kFinal, 2, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AttachParty('A');
    ASSERT_TRUE(conference_->StartServiceA());  // service 100
    conference_->ServiceA()->Start(21, 0, now_, "111", {}, false);
    Leg('C', c.leg_state);  // 101
    conference_->SetPartyTalkDuration('C', 40);
    AttachParty('C', {.state = 11, .phase = c.phase});
    host_.queries.clear();
    conference_->CallReleased(CallOf('C'));
    EXPECT_EQ(Recalculations(), c.recalculations);  // never the payer's leg 100
    EXPECT_EQ(Closes(), c.closes);
    const PartyTariff* record = conference_->PartyTariffOf('C');
    EXPECT_EQ(record->Service != nullptr, c.leg_kept);
    EXPECT_EQ(record->EndCode, c.recalculations.empty() ? 0 : 11);
    EXPECT_EQ(record->Money, c.closes.empty() ? 0 : 45000);
    EXPECT_EQ(conference_->ServiceA()->ServiceState(), service_state::kStarted);
  }
}

TEST_F(ConferencePartyCallsTest, ReleasedLinesOfParties) {
  struct Case {
    std::int32_t state;
    const char* kind;
    const char* direction;
    std::int32_t param_109;
    bool released;
  };
  const Case cases[] = {
      {11, "СЛМ", "", 0, false}, {11, "СЛМ", "", 1, true}, {11, "МГЛ", "", 1, false},
      {0, "", "исход", 0, false}, {0, "", "", 0, true},    {5, "", "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + c.kind + c.direction);
    TearDown();
    SetUp();
    Channel(21, Utf8ToCp1251(c.kind), Utf8ToCp1251(c.direction));
    params_[PT_PARAM_RELEASE_B] = c.param_109;
    AttachParty('D', {.state = c.state, .phase = 0});
    conference_->CallReleased(CallOf('D'));
    EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, HandleOf('D')), c.released ? 1 : 0);
  }
}

TEST_F(ConferencePartyCallsTest, ThePayersReleaseStopsAFinallyPricedLeg) {
  AttachParty('A', {.state = 11, .phase = 0, .incoming = true});
  ASSERT_TRUE(conference_->StartServiceA());
  const std::int32_t id = 100;
  conference_->ServiceA()->Start(21, 0, now_, "111", {}, false);
  conference_->ServiceA()->Recalculate(0, true, {}, 0, false);
  Leg('B', service_state::kStarted);
  conference_->SetPartyTalkDuration('B', 25);
  conference_->SetTalkDuration(25);
  host_.queries.clear();
  conference_->CallReleased(CallOf('A'));
  EXPECT_EQ(Recalculations(), (std::vector<Recalc>{{id, 25, false}}));
  EXPECT_EQ(conference_->EndCodeA(), 11);
  // An incoming payer's line is the host's.
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, HandleOf('A')), 0);
}

TEST_F(ConferencePartyCallsTest, AnsweredPartyOpensItsLeg) {
  AttachParty('A');
  AttachParty('B', {.channel = 31, .number = "88122345678"});
  conference_->ConfPhones().SetParty(0, {"88122345678", {}, "N1", "S1"});

  // Before any talk: the leg is opened, not started.
  EXPECT_TRUE(conference_->CallAnswered(CallOf('B')));
  const PartyTariff* b = conference_->PartyTariffOf('B');
  ASSERT_NE(b->Service, nullptr);
  EXPECT_EQ(b->Service->ServiceState(), service_state::kCreated);
  EXPECT_EQ(conference_->DialTime(), conference_->GetTarTime());
  EXPECT_EQ(host_.Count(PT_QUERY_START_SERVICE), 0);

  // Answered again after 30 s of talk: the old leg is closed by force, a new
  // one started and finally priced with the party's notes and services, and
  // the payer's running leg priced again on the party's seconds.
  ASSERT_TRUE(conference_->StartServiceA());  // service 101
  conference_->ServiceA()->Start(21, 0, now_, "111", {}, false);
  conference_->SetPartyTalkDuration('B', 30);
  host_.queries.clear();
  EXPECT_TRUE(conference_->CallAnswered(CallOf('B')));
  EXPECT_EQ(Closes(), (std::vector<std::vector<std::int32_t>>{{100, 501, 0}}));
  EXPECT_EQ(host_.Count(PT_QUERY_START_SERVICE), 1);
  SentQuery* start = nullptr;
  for (auto& q : host_.queries)
    if (q.code == PT_QUERY_START_SERVICE) start = &q;
  EXPECT_EQ(start->I32(60), 31);  // the call's channel
  EXPECT_EQ(Recalculations(), (std::vector<Recalc>{{102, 30, true}, {101, 30, true}}));
  EXPECT_EQ(conference_->PartyTariffOf('B')->Service->ServiceState(), service_state::kFinal);
}

TEST_F(ConferencePartyCallsTest, PartiesPastTheTariffRecordsAreNeitherChargedNorTimed) {
  // Letter 33 of the alphabet has no tariff record.
  const char past = IndexLetter(PartyTariffs::kCount);
  AttachParty(past, {.number = "88122345678"});
  EXPECT_FALSE(conference_->CallAnswered(CallOf(past)));
  EXPECT_EQ(host_.Count(PT_QUERY_OPEN_SERVICE), 0);
  EXPECT_EQ(conference_->GetPartyMaxTalkDuration(past), 0);
  // Its release only lets the line go.
  AttachParty(past, {.state = 0, .phase = 0});
  conference_->CallReleased(CallOf(past));
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, HandleOf(past)), 1);
  // A character outside the alphabet is no party of this blank.
  AttachParty('?');
  EXPECT_TRUE(conference_->CallAnswered(CallOf('?')));
}

}  // namespace
}  // namespace roundup::testing
