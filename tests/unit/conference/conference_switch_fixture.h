// A conference blank on the scripted switch of the talk tests: the payer's
// account opened by the scripted tariff server, called parties with calls of
// their own, and a tariff server whose legs are told apart by their service id
// (leg n opens with id n and is priced n × 1.0000 on every answer).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conference/conference_mtf.h"
#include "conference_fixture.h"
#include "services/blank_tar_service.h"
#include "unit/standard/talk_fixture.h"

namespace roundup::testing {

class ConferenceSwitchTest : public ConferenceOn<TalkTest> {
 protected:
  static constexpr const char* kPayer = "4952223344";

  void SetUp() override {
    ConferenceOn<TalkTest>::SetUp();
    next_id_ = 0;
    allowed_ = 600;
  }

  // The payer's account opened for service.
  void Payer() {
    KnownAccount(kPayer);
    conference_->SetCliPhone(kPayer);
    ASSERT_TRUE(conference_->OpenTarSession(true));
    conference_->SetLastMessage({});
  }
  void Party(std::int32_t index, const std::string& phone, const std::string& notes = {},
             const std::string& services = {}) {
    conference_->ConfPhones().SetParty(index, {phone, "", notes, services});
  }
  FakeCall& AttachParty(char letter, FakeCall call) {
    return Attach(letter, 0x500u + static_cast<std::uint8_t>(letter), call);
  }

  // Legs open with the next id; every answer prices leg n at n × 10000 and
  // allows `allowed_` seconds (or what `allow` says for a services text).
  void LegServer() {
    host_.answers[PT_QUERY_OPEN_SERVICE] = [this](RecordView& q) {
      q.SetI32(PT_OPEN_SERVICE_SERVICE_ID, ++next_id_);
      q.SetI32(PT_OPEN_SERVICE_PERIOD, period_);
      q.SetI32(PT_OPEN_SERVICE_ALLOWED, allowed_);
      return true;
    };
    host_.answers[PT_QUERY_START_SERVICE] = [this](RecordView& q) {
      q.SetI32(PT_START_SERVICE_ALLOWED, allowed_);
      return true;
    };
    host_.answers[PT_QUERY_RECALC_SERVICE] = [this](RecordView& q) {
      const std::string services = q.FixedText(PT_RECALC_SERVICE_SERVICES, 1024);
      q.SetI32(PT_RECALC_SERVICE_ALLOWED, allow ? allow(services) : allowed_);
      q.SetI64(PT_RECALC_SERVICE_AMOUNT, q.I32(PT_RECALC_SERVICE_SERVICE_ID) * 10000LL);
      return true;
    };
    host_.answers[PT_QUERY_CLOSE_SERVICE] = [](RecordView& q) {
      q.SetI64(PT_CLOSE_SERVICE_AMOUNT, q.I32(PT_CLOSE_SERVICE_SERVICE_ID) * 10000LL);
      return true;
    };
  }

  // Party `letter`'s leg opened on its call and brought to `state` (1, 2 or 3)
  // after `seconds` of its talk.
  tBlankTarService* LegIn(char letter, std::uint8_t state, std::int32_t seconds) {
    EXPECT_TRUE(conference_->StartPartyService(letter));
    PartyTariff* record = conference_->PartyTariffOf(letter);
    record->Duration = seconds;
    tBlankTarService* leg = record->Service.get();
    if (!leg || state == service_state::kCreated) return leg;
    const std::string text = conference_->GetPartyServicesText(letter);
    EXPECT_TRUE(leg->Start(31, 0, now_, "x", text, false));
    EXPECT_TRUE(leg->Recalculate(seconds, state == service_state::kFinal, text, 0, true));
    EXPECT_EQ(leg->ServiceState(), state);
    return leg;
  }

  std::vector<SentQuery> Sent(std::int32_t code) const {
    std::vector<SentQuery> out;
    for (const SentQuery& q : host_.queries)
      if (q.code == code) out.push_back(q);
    return out;
  }

  std::int32_t next_id_ = 0;
  std::int32_t allowed_ = 600;
  std::int32_t period_ = 60;
  std::function<std::int32_t(const std::string& services)> allow;
};

}  // namespace roundup::testing
