// The checks before a conference may be served, in their order, with the texts
// the operator reads.
#include <gtest/gtest.h>

#include <string>

#include "base/win1251.h"
#include "conference_fixture.h"

namespace roundup::testing {
namespace {

class ConferenceChecksTest : public ConferenceTest {
 protected:
  // An order that passes: the payer authorised, one called party, a calling
  // phone whose leg is priced.
  void Ready() {
    // The account must be known before the phone is set, because setting the phone is what asks
    // for authorisation.
    KnownAccount("4952223344");
    conference_->SetCliPhone("4952223344");
    // A failed assertion here leaves only Ready, not the calling test, which then runs on with a
    // half-prepared order.
    ASSERT_NE(conference_->GetTarState(), account_state::kNone);
    conference_->ConfPhones().SetParty(0, {"88122345678", "", "", ""});
    // Key 12 holds the calling phone, 14 the ordered seconds and p0 the called party.
    conference_->LoadFields("12=4952223344\r\n14=300\r\np0=88122345678\r\n");
    host_.answers[PT_QUERY_LEG_COST] = [](RecordView& q) {
      q.SetI64(1198, 75000);
      return true;
    };
    // Starts with no message, so a text found later comes from the step under test.
    conference_->SetLastMessage({});
  }
};

// Each case spoils one thing in an order that otherwise passes. Closed charges and an earlier talk
// of party A refuse without a text, so a caller cannot take an empty message for consent and must
// use the result of CanExecute.
TEST_F(ConferenceChecksTest, RefusalsInTheirOrder) {
  struct Case {
    const char* name;
    void (*spoil)(FakeTariffHost&, tConferenceMTF&);
    std::string message;
  };
  const Case cases[] = {
      {"passes", [](FakeTariffHost&, tConferenceMTF&) {}, ""},
      {"no account",
       [](FakeTariffHost& host, tConferenceMTF& b) {
         // Refused by the account's class: read again, the account is gone.
         host.Refuse(PT_QUERY_AUTHORISE, 0x03000104);
         host.Ignore(PT_QUERY_ACCOUNT);
         b.SetCliPhone("4950000000");
         // Clears the text left by the refused lookup; with it in place CanExecute would keep that
         // text, as the last test of this group shows, instead of giving its own.
         b.SetLastMessage({});
       },
       std::string("Бланк не авторизован!"_cp)},
      {"no called party", [](FakeTariffHost&, tConferenceMTF& b) { b.ConfPhones().Clear(); },
       std::string("Не задана ни одна из вызываемых сторон!"_cp)},
      {"no calling phone", [](FakeTariffHost&, tConferenceMTF& b) { b.SetLocPhones(""); },
       std::string("Не введен телефон местного абонента!"_cp)},
      {"no tariff for the calling phone",
       [](FakeTariffHost& host, tConferenceMTF&) { host.Refuse(PT_QUERY_LEG_COST, 0x102); },
       std::string("Номер \"4952223344\". Не настроены параметры тарификации!"_cp)},
      {"party A has closed charges",
       [](FakeTariffHost&, tConferenceMTF& b) { b.PartyTariffOf('A')->Money = 10000; }, ""},
      {"party A talked already",
       [](FakeTariffHost&, tConferenceMTF& b) { b.SetPartyTalkDuration('A', 5); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conference_ = NewConference();
    Ready();
    c.spoil(host_, *conference_);
    EXPECT_EQ(conference_->CanExecute(), std::string(c.name) == "passes");
    EXPECT_EQ(conference_->GetLastMessage(), c.message);
  }
}

// Key 14 supplies the 300 seconds and key 16 the services sent with the calling phone. The price
// question has to be the last query CanExecute sends, since the test reads it with Last.
TEST_F(ConferenceChecksTest, TheCallingLegIsPricedWithTheOrderedServicesForTheOrderedTime) {
  Ready();
  conference_->LoadFields("12=4952223344\r\n14=300\r\n16=Срочный\r\np0=88122345678\r\n");
  ASSERT_TRUE(conference_->CanExecute());
  SentQuery& q = host_.Last();
  ASSERT_EQ(q.code, PT_QUERY_LEG_COST);
  EXPECT_EQ(q.Text(PT_LEG_COST_NUMBER, 64), "4952223344");
  EXPECT_EQ(q.I32(PT_LEG_COST_SECONDS), 300);
  EXPECT_EQ(q.I32(PT_LEG_COST_LEG), 2);
  EXPECT_EQ(q.Text(PT_LEG_COST_SERVICES, 64), "Срочный");
}

// Same refusal as in the "no account" case, but with a message already present. It tells the
// operator more than the general text, so CanExecute must leave it standing.
TEST_F(ConferenceChecksTest, AnEarlierRefusalOfTheAccountIsKept) {
  Ready();
  host_.Refuse(PT_QUERY_AUTHORISE, 0x03000104);
  host_.Ignore(PT_QUERY_ACCOUNT);
  conference_->SetCliPhone("4950000000");
  ASSERT_EQ(conference_->GetTarState(), account_state::kNone);
  conference_->SetLastMessage("Лицевой счёт не найден");
  EXPECT_FALSE(conference_->CanExecute());
  EXPECT_EQ(conference_->GetLastMessage(), "Лицевой счёт не найден");
}

}  // namespace
}  // namespace roundup::testing
