// The payer of a conference: its account opened through the credit session,
// the refusals shown to the operator, and the alert marks of the phones.
#include <gtest/gtest.h>

#include <string>

#include "conference_fixture.h"
#include "services/tariff_errors.h"

namespace roundup::testing {
namespace {

class ConferenceAccountTest : public ConferenceTest {
 protected:
  // Counts the messages put before the operator, as distinct from the text kept in GetLastMessage.
  int ShownMessages() const { return host_.RequestCount(PT_REQ_BLANK_SHOW_MESSAGE); }
};

// The blank keeps the number as typed, only trimmed, while the authorise query carries its second
// form: 84951234567 is asked as 4951234567.
TEST_F(ConferenceAccountTest, AKnownPayerIsAuthorisedForViewingWithItsSecondNumberForm) {
  second_forms_["84951234567"] = "4951234567";
  KnownAccount("4951234567");
  conference_->SetCliPhone("  84951234567 ");
  EXPECT_EQ(conference_->GetCliPhone(), "84951234567");
  ASSERT_EQ(host_.Count(PT_QUERY_AUTHORISE), 1);
  // The assertion above guarantees one match, so the pointer is set before it is used.
  SentQuery* q = nullptr;
  for (auto& sent : host_.queries)
    if (sent.code == PT_QUERY_AUTHORISE) q = &sent;
  EXPECT_EQ(q->Text(PT_AUTHORISE_NUMBER, 64), "4951234567");
  EXPECT_EQ(q->I32(PT_AUTHORISE_MODE), 1);
  EXPECT_EQ(q->I32(PT_AUTHORISE_KIND), 14);
  EXPECT_EQ(conference_->GetTarState(), account_state::kViewing);
  EXPECT_EQ(conference_->GetLocName(), "Петров И.С.");  // an empty name takes the holder's
  EXPECT_EQ(ShownMessages(), 0);
  // The phone has a second form and no bad phone information.
  EXPECT_FALSE(conference_->GetCliPhoneAlert());
}

// Counterpart of the test above: the holder's name fills only an empty field and must not
// overwrite what the operator typed.
TEST_F(ConferenceAccountTest, ANameTypedAlreadyIsKept) {
  KnownAccount("4951234567");
  conference_->SetLocName("Петрова А.И.");
  conference_->SetCliPhone("4951234567");
  EXPECT_EQ(conference_->GetLocName(), "Петрова А.И.");
}

// Only 4951234567 is a known account, so 4950000000 is refused. The text answered for
// PT_REQ_ERROR_TEXT must reach the last message and the info panel, and be shown to the operator
// once.
TEST_F(ConferenceAccountTest, ARefusedPayerShowsTheServersTextInThePanelAndToTheOperator) {
  KnownAccount("4951234567");
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetZText(PT_ERROR_TEXT_TEXT, 1025, "Лицевой счёт не найден");
    return true;
  };
  conference_->SetCliPhone("4950000000");
  EXPECT_EQ(conference_->GetTarState(), account_state::kNone);
  EXPECT_EQ(conference_->GetLastMessage(), "Лицевой счёт не найден");
  EXPECT_EQ(conference_->GetInfoText(), "Лицевой счёт не найден");
  EXPECT_EQ(ShownMessages(), 1);
}

// Blanks count as an empty phone. With no payer to clear, not a single query or request may go
// out; with one authorised, its number and info text are emptied without a message.
TEST_F(ConferenceAccountTest, AnEmptyPhoneClearsThePayerOrDoesNothingAtAll) {
  host_.queries.clear();
  host_.requests.clear();
  conference_->SetCliPhone("   ");
  EXPECT_TRUE(host_.queries.empty() && host_.requests.empty()) << "nothing is asked";

  KnownAccount("4951234567");
  conference_->SetCliPhone("4951234567");
  ASSERT_EQ(conference_->GetTarState(), account_state::kViewing);
  conference_->SetCliPhone("");
  EXPECT_EQ(conference_->GetCliPhone(), "");
  EXPECT_EQ(conference_->GetInfoText(), "");
  EXPECT_EQ(ShownMessages(), 0);
}

TEST_F(ConferenceAccountTest, CreationLooksUpOnlyAPayerItKnows) {
  // An order is often created before the operator has typed the payer.
  struct Case {
    const char* stored;
    int lookups;
  };
  const Case cases[] = {
      {"p0=88122345678\r\n", 0},
      {"99.1=   \r\np0=88122345678\r\n", 0},
      {"99.1=4951234567\r\np0=88122345678\r\n", 1},
  };
  KnownAccount("4951234567");
  // An error text is prepared so that a needless lookup of a missing payer would leave a visible
  // message.
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetZText(PT_ERROR_TEXT_TEXT, 1025, "Лицевой счёт не найден");
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    conference_ = NewConference();
    conference_->LoadFields(c.stored);
    // Drops whatever was sent so far, so the counts below cover AfterCreate alone.
    host_.queries.clear();
    host_.requests.clear();
    conference_->AfterCreate(true);
    EXPECT_EQ(host_.Count(PT_QUERY_AUTHORISE), c.lookups);
    EXPECT_EQ(conference_->GetLastMessage(), "");
    EXPECT_EQ(ShownMessages(), 0);
  }
}

// Once the account is bound, another number is ignored altogether: the old phone stays, and the
// one authorise query is still that of the first call.
TEST_F(ConferenceAccountTest, ThePayerOfAnAccountBoundByPostponingStays) {
  KnownAccount("4951234567");
  conference_->SetCliPhone("4951234567");
  conference_->SetAccountBound(1);
  conference_->SetCliPhone("4957654321");
  EXPECT_EQ(conference_->GetCliPhone(), "4951234567");
  EXPECT_EQ(host_.Count(PT_QUERY_AUTHORISE), 1);
}

// StoreCliPhone writes the number without authorising it, so the stored payer and the authorised
// one can differ. After the refusal no authorisation is held, and even putting the first number
// back counts as a change.
TEST_F(ConferenceAccountTest, TheAccountChangesWhenThePayerIsNotTheOneAuthorised) {
  EXPECT_TRUE(conference_->AccountChanged());  // nobody authorised yet
  KnownAccount("4951234567");
  conference_->SetCliPhone("4951234567");
  EXPECT_FALSE(conference_->AccountChanged());
  conference_->StoreCliPhone("4957654321");
  EXPECT_TRUE(conference_->AccountChanged());
  conference_->SetCliPhone("4957654321");  // refused: no authorisation held
  conference_->StoreCliPhone("4951234567");
  EXPECT_TRUE(conference_->AccountChanged());
}

// Each phone owns the bit of its position in the list, starting at bit 0. Here 222 sets bit 1 and
// 333 sets bit 2, giving 2 + 4 = 6; the space before 222 does not matter.
TEST_F(ConferenceAccountTest, AlertMarksOfTheCallingPhones) {
  // 222 translates to nothing; 333 is a phone whose account must not pay.
  second_forms_["222"] = "";
  phone_infos_["333"] = {1, "Заблокирован"};
  phone_infos_["111"] = {0, "Квартирный"};
  conference_->SetLocPhones("111, 222,333");
  EXPECT_EQ(conference_->GetLocPhonesAlerts(), 6u);

  // The payer's own phone takes the payer's mark without a second test.
  KnownAccount("111");
  conference_->SetCliPhone("111");
  ASSERT_EQ(conference_->GetTarState(), account_state::kViewing);
  // The phone turns bad only after the payer was authorised. The mask stays 6 because bit 0 is
  // copied from the payer's mark, which is still clear.
  phone_infos_["111"] = {1, "Заблокирован"};
  EXPECT_FALSE(conference_->GetCliPhoneAlert());
  conference_->SetLocPhones("111,222,333");
  EXPECT_EQ(conference_->GetLocPhonesAlerts(), 6u);
  // Key 99.4 loads the payer's mark as set, so bit 0 joins the others: 6 + 1 = 7.
  conference_->LoadFields("99.1=111\r\n99.4=1\r\n");
  conference_->SetLocPhones("111,222,333");
  EXPECT_EQ(conference_->GetLocPhonesAlerts(), 7u);
}

// Phones 31 to 34 fail, but a 32-bit mask has room only for the first two of them, bits 30 and 31,
// which gives 0xC0000000. Phones 33 and 34 must not wrap round to bits 0 and 1.
TEST_F(ConferenceAccountTest, OnlyTheFirst32PhonesHaveAMark) {
  std::string phones;
  for (int i = 0; i < 34; ++i) {
    const std::string phone = std::to_string(1000 + i);
    phones += (i ? "," : "") + phone;
    if (i >= 30) second_forms_[phone] = "";  // phones 31 to 34 fail
  }
  conference_->SetLocPhones(phones);
  EXPECT_EQ(conference_->GetLocPhonesAlerts(), 0xC0000000u);
  // The mark of the 32nd phone is kept in the stored text.
  auto loaded = NewConference();
  loaded->LoadFields(conference_->SaveFields());
  EXPECT_EQ(loaded->GetLocPhonesAlerts(), 0xC0000000u);
}

// Loading alone leaves the mask at zero, as the fields hold no key 11. AfterCreate tests the
// phones of key 12, and 222 in second place gives bit 1, value 2.
TEST_F(ConferenceAccountTest, AStoredBlankMarksItsPhonesWhenCreated) {
  second_forms_["222"] = "";
  conference_->LoadFields("12=111,222\r\n");
  EXPECT_EQ(conference_->GetLocPhonesAlerts(), 0u);
  conference_->AfterCreate(true);
  EXPECT_EQ(conference_->GetLocPhonesAlerts(), 2u);
}

}  // namespace
}  // namespace roundup::testing
