// The standard blank's checks: the refusal texts in the order they are tried,
// and the annul rules on amounts, services and notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/win1251.h"
#include "commands_fixture.h"

namespace roundup::testing {
namespace {

using StandardChecksTest = CommandsTest;

// The third case sets an amount and a talk together and expects the text about the amount, which
// is what proves the order. Money counts ten-thousandths: 100 is 0.01.
TEST_F(StandardChecksTest, PostponeIsRefusedForAnAmountFirstThenForATalk) {
  struct Case {
    const char* what;
    Money sum_a;
    std::int32_t talk;
    bool allowed;
    std::string_view text;
  };
  const Case cases[] = {
      {"nothing", 0, 0, true, ""},
      {"a talk of 1 s", 0, 1, false, "Нельзя ставить в очередь бланки с разговором!"_cp},
      {"0.01 and a talk", 100, 1, false, "Нельзя ставить в очередь бланки с суммой!"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One blank serves all the cases, and the allowed case expects an empty text, so the last
    // message is cleared. The two setters below overwrite what the case before left.
    standard_->SetLastMessage("");
    standard_->SetSumA(c.sum_a);
    standard_->SetTalkDuration(c.talk);
    EXPECT_EQ(standard_->CanPostpone(), c.allowed);
    EXPECT_EQ(standard_->GetLastMessage(), c.text);
  }
}

// Each case starts from an order that would pass and takes one thing away. The cases follow the
// order of the checks, from authorisation to the price.
TEST_F(StandardChecksTest, ExecuteChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string_view text;
  };
  const Case cases[] = {
      {"not authorised", [] {}, "Бланк не авторизован!"_cp},
      {"no code and no phone",
       [&] {
         Activate();
         standard_->SetDestCode("");
         standard_->SetDestPhones("");
       },
       "Не введен код населенного пункта!"_cp},
      {"a code without a phone or special number, nothing to dial",
       [&] {
         Activate();
         standard_->SetDestPhones("");
       },
       "Не введен телефон вызываемого абонента!"_cp},
      {"no calling phone and no call A",
       [&] {
         // No call A is attached in this case, so the calling phone is the only way left to reach
         // the local subscriber.
         Activate();
         standard_->SetLocPhones("");
       },
       "Не введен телефон местного абонента!"_cp},
      {"no tariff for B",
       [&] {
         Activate();
         standard_->SetOrderedDuration(600);
         // A refused leg cost query surfaces as missing tariff settings, and the text quotes the
         // number that could not be priced.
         MakeFail(host_, PT_QUERY_LEG_COST, Failure::kRefused);
       },
       "Номер \"88121234567\". Не настроены параметры тарификации!"_cp},
      {"servable", [&] { Activate(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The servable case runs right after the one with a failing price query, so both the blank and
    // the host's answers start afresh.
    standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
    host_.answers.clear();
    ServableOrder();
    // The arrange step must run after ServableOrder, which would otherwise fill in again what the
    // case removes.
    c.arrange();
    // An empty text stands for "allowed", so the table needs no separate flag.
    EXPECT_EQ(standard_->CanExecute(), c.text.empty());
    EXPECT_EQ(standard_->GetLastMessage(), c.text);
  }
}

// Without Activate this order would be refused as not authorised. A text already set says more
// about the cause, so it must survive the check.
TEST_F(StandardChecksTest, AnEarlierTextIsKeptOverNotAuthorised) {
  ServableOrder();
  standard_->SetLastMessage("server away");
  EXPECT_FALSE(standard_->CanExecute());
  EXPECT_EQ(standard_->GetLastMessage(), "server away");
}

TEST_F(StandardChecksTest, AttachingAndConnectingNeedAPartyWithoutMoneyOrTalk) {
  EXPECT_TRUE(standard_->CanAttachCall('A'));
  EXPECT_TRUE(standard_->CanConnectParty('B'));
  EXPECT_FALSE(standard_->CanAttachCall('C'));
  // One ten-thousandth on B is enough to block B, while A stays free: amounts are judged for each
  // party.
  standard_->SetSumB(1);
  EXPECT_FALSE(standard_->CanAttachCall('B'));
  EXPECT_FALSE(standard_->CanConnectParty('B'));
  EXPECT_TRUE(standard_->CanAttachCall('A'));
  standard_->SetTalkDuration(5);
  EXPECT_FALSE(standard_->CanConnectParty('A'));
  EXPECT_TRUE(standard_->CanConnectParty('C'));  // the base's answer
  Call('A', 0x500);
  EXPECT_FALSE(standard_->CanAttachCall('A'));  // taken already
}

TEST_F(StandardChecksTest, DuplicatingNeedsAnAccountAndNoJoinedConnection) {
  EXPECT_FALSE(standard_->CanDuplicate());
  Activate();
  EXPECT_TRUE(standard_->CanDuplicate());
  Connection(0);
  EXPECT_TRUE(standard_->CanDuplicate());
  // An unjoined connection, set up with 0, does not stop duplicating; a joined one, set up with 1,
  // does.
  Connection(1);
  EXPECT_FALSE(standard_->CanDuplicate());
}

TEST_F(StandardChecksTest, ReadyToConnectNeedsBothCallsAndAnOpenServiceOfB) {
  EXPECT_FALSE(standard_->IsReadyToConnect());
  Call('A', 0x500);
  Call('B', 0x501);
  EXPECT_FALSE(standard_->IsReadyToConnect());  // no service of B
  ServableOrder();
  Services(600, 600);
  // Asserted, because the refusal on the next line must come from call A and not from a charge
  // that failed.
  ASSERT_TRUE(standard_->ChargeServicesOnB());
  EXPECT_FALSE(standard_->IsReadyToConnect());  // call A is not incoming
  AnswerRequest(PT_REQ_CALL_INCOMING, 1);
  EXPECT_TRUE(standard_->IsReadyToConnect());
}

TEST_F(StandardChecksTest, AnnulRules) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string_view text;
  };
  const Case cases[] = {
      {"nothing to pay", [] {}, ""},
      {"a talk", [&] { standard_->SetTalkDuration(1); },
       "Нельзя аннулировать бланки с разговором!"_cp},
      // Amounts compare as kept: 0.30 is not rounded away.
      {"0.30", [&] { standard_->SetSumB(3000); }, "Нельзя аннулировать бланки с суммой!"_cp},
      {"services that cost",
       [&] {
         // No amount is set on the blank itself: the price of the chosen services, 2.00, is enough
         // to refuse.
         Offered({{"SMS", 20, ""}});
         standard_->SetServices("SMS");
         LegCost(20000);
       },
       "Нельзя аннулировать бланки с суммой!"_cp},
      {"notes offered and none set",
       [&] { Offered({{"MARK", 1020, ""}}); },
       "Нельзя аннулировать бланки без отметок!"_cp},
      {"notes offered and one set",
       [&] {
         Offered({{"MARK", 1020, ""}});
         // The leg costs nothing here, so the amount rule cannot refuse and the note alone
         // decides.
         LegCost(0);
         standard_->OpenTarSession(false);
         standard_->SetServNotes("MARK");
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
    host_.answers.clear();
    ServableOrder();
    LongestTalk(600);
    c.arrange();
    std::string message;
    EXPECT_EQ(standard_->CheckAnnul(message), c.text.empty());
    // On success the content of the message is left open; only a refusal has a fixed text.
    if (!c.text.empty()) {
      EXPECT_EQ(message, c.text);
    }
  }
}

TEST_F(StandardChecksTest, AnnulIsRefusedWhenTheServerCannotPriceTheServices) {
  // Unpriced is not free: the order would be closed uncharged.
  ServableOrder();
  Offered({{"SMS", 20, ""}});
  LongestTalk(600);
  standard_->SetServices("SMS");
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetFixedText(17, 16, "server away");
    return true;
  };
  // Each kind of failure must end in a refusal with some text. The exact words are not pinned,
  // only that the operator is not left without a reason.
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    standard_->SetOrderedDuration(-1);  // forgets cached prices
    MakeFail(host_, PT_QUERY_LEG_COST, how);
    std::string message;
    EXPECT_FALSE(standard_->CheckAnnul(message));
    EXPECT_FALSE(message.empty());
  }
}

}  // namespace
}  // namespace roundup::testing
