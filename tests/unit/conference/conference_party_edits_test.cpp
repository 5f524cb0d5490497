// Changing a called party's services or notes from the window: priced on the
// party's leg first, refused when the leg cannot pay for the talk so far, and
// undone when the tariff server refuses the party outright.
#include <gtest/gtest.h>

#include <string>

#include "conference_switch_fixture.h"

namespace roundup::testing {
namespace {

// Edits party 0's services and notes through the blank's setters, then compares the stored lists
// with the queries the scripted tariff server received. Talking puts party 0 on a started leg
// under letter B, so an edit is settled by recalculating that leg. A test that skips Talking gets
// its verdict from the two-leg query instead, steered by longest_ and longest_status_.
class ConferencePartyEditsTest : public ConferenceSwitchTest {
 protected:
  void SetUp() override {
    ConferenceSwitchTest::SetUp();
    LegServer();
    Payer();
    Party(0, "88121001", "N1", "S1");
    // A list holding "Dear" leaves 30 seconds; anything else 600.
    allow = [](const std::string& services) {
      // The 30 seconds lie between the 20 and 40 talked in the cases below, so the same dear list
      // passes at 20 and is undone at 40.
      return services.find("Dear") != std::string::npos ? 30 : 600;
    };
    host_.answers[PT_QUERY_LONGEST_TWO_LEGS] = [this](RecordView& q) {
      q.SetI32(PT_TALK_DURATION_SECONDS, longest_);
      q.SetI32(PT_QRY_STATUS, longest_status_);
      return true;
    };
    host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
      r.SetZText(17, 1025, "Service unavailable");
      return true;
    };
  }
  // Party B talking for `seconds` on a running leg.
  void Talking(std::int32_t seconds) {
    AttachParty('B', {.number = "88121001"});
    LegIn('B', service_state::kStarted, seconds);
    // LegIn itself starts and recalculates the leg; without the clear, those queries would be
    // mistaken for ones the edit sent.
    host_.queries.clear();
  }
  // Takes the last recalculation because an undone edit is priced twice: the new list, then the
  // old one again. The text is notes followed by services, as in N1,S1.
  std::string LastRecalculatedServices() {
    auto recalcs = Sent(PT_QUERY_RECALC_SERVICE);
    return recalcs.empty() ? "none" : recalcs.back().Text(PT_RECALC_SERVICE_SERVICES, 1024);
  }

  std::int32_t longest_ = 600;
  std::int32_t longest_status_ = 0;
};

TEST_F(ConferencePartyEditsTest, ARunningLegPricesTheChangeFirst) {
  const std::string expensive = "S1,Dear";
  struct Case {
    const char* name;
    bool notes;
    std::string list;
    std::int32_t talked;
    bool refuse_recalculation;
    std::string stored_services;
    std::string stored_notes;
    std::string priced_last;
  };
  const Case cases[] = {
      {"affordable services", false, "S1,S2", 20, false, "S1,S2", "N1", "N1,S1,S2"},
      {"services dearer than the talk so far", false, expensive, 40, false, "S1", "N1",
       "N1,S1"},
      {"dear, but paid for the talk so far", false, expensive, 20, false, expensive, "N1",
       "N1,S1,Dear"},
      {"notes dearer than the talk so far", true, "Dear", 40, false, "S1",
       "N1", "N1,S1"},
      {"the server refuses to price the change", false, "S1,S2", 20, true, "S1", "N1", "N1,S1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once, hence TearDown first. SetUp calls LegServer again, which
    // also replaces a refusing answer left by a case.
    TearDown();
    SetUp();
    Talking(c.talked);
    if (c.refuse_recalculation) {
      // Copied before the entry is replaced, so the old list N1,S1 still gets its normal price
      // when the edit is undone.
      auto priced = host_.answers[PT_QUERY_RECALC_SERVICE];
      host_.answers[PT_QUERY_RECALC_SERVICE] = [priced](RecordView& q) {
        if (q.FixedText(PT_RECALC_SERVICE_SERVICES, 1024) == "N1,S1") return priced(q);
        q.SetI32(PT_QRY_STATUS, 0x102);
        q.SetI32(PT_QRY_RESULT, 5);
        return true;
      };
    }
    if (c.notes)
      conference_->SetPartyNotes(0, c.list);
    else
      conference_->SetPartyServices(0, c.list);
    EXPECT_EQ(conference_->GetPartyServices(0), c.stored_services);
    EXPECT_EQ(conference_->GetPartyNotes(0), c.stored_notes);
    EXPECT_EQ(LastRecalculatedServices(), c.priced_last);
  }
}

TEST_F(ConferencePartyEditsTest, WithoutALegTheChangeIsUndoneWhenTheServerRefusesIt) {
  longest_ = 0;
  longest_status_ = 0x104;
  conference_->SetPartyServices(0, "S9");
  EXPECT_EQ(conference_->GetPartyServices(0), "S1");
  EXPECT_EQ(conference_->GetLastMessage(), "Service unavailable");

  longest_status_ = 0;  // no seconds, but no error either: kept
  conference_->SetPartyServices(0, "S8");
  EXPECT_EQ(conference_->GetPartyServices(0), "S8");
}

TEST_F(ConferencePartyEditsTest, TheSameItemsOrAMissingPartyChangeNothing) {
  Party(0, "88121001", "N1,N2", "S1");
  Talking(20);
  // The same two items in another order and with a space: the stored text keeps its old form.
  conference_->SetPartyNotes(0, "N2, N1");
  // Party 3 was never set, and the edit must not create its s3 entry.
  conference_->SetPartyServices(3, "S1");
  EXPECT_EQ(conference_->GetPartyNotes(0), "N1,N2");
  EXPECT_EQ(conference_->ConfPhones().Get("s3"), "");
  EXPECT_TRUE(host_.queries.empty());
}

}  // namespace
}  // namespace roundup::testing
