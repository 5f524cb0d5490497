/*
 * Checks how a blank chooses among the services and notes its tariff session offers, and when a
 * change of choice is refused. Each test starts from the same six offered items, 600 seconds of
 * talk and an open account, so the offer must be scripted before Activate() loads it. A change to
 * the choice is checked against the server's talk limit or, while party B talks, against a
 * recalculation of the running service. The tests then compare the kept choice with the queries
 * sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standard_fixture.h"

namespace roundup::testing {
namespace {

class StandardServicesTest : public StandardTest {
 protected:
  void SetUp() override {
    StandardTest::SetUp();
    Offered({{"SMS", 20, "@~ sms"},
             {"FAX", 30, "!03"},
             {"URG", 1020, "!03 urgent"},
             {"MARK", 1500, "^"},
             {"ODD", 5, "@"},
             {"VIP", 40, "!7"}});
    LongestTalk(600);
    Activate();
  }
};

TEST_F(StandardServicesTest, OfferedItemsAreClassifiedByCode) {
  std::vector<std::string> list;
  // Codes 20, 30 and 40 count as services and 1020 and 1500 as notes. ODD, with code 5, lands in
  // neither list.
  EXPECT_EQ(standard_->GetServiceList(&list), 3);
  EXPECT_EQ(list, (std::vector<std::string>{"SMS", "FAX", "VIP"}));
  EXPECT_EQ(standard_->GetNoteList(&list), 2);
  EXPECT_EQ(list, (std::vector<std::string>{"URG", "MARK"}));

  struct Case {
    const char* name;
    std::int32_t priority, flags;
  };
  // Priority and flags come from the description: "!03" gives priority 3, "^" gives flag 2 and
  // "@~" gives flags 5. Names match in either case. An unknown name returns -1 and leaves the
  // caller's flags untouched, hence the 99.
  for (const Case& c : {Case{"sms", 0, 5}, Case{"FAX", 3, 0}, Case{"MARK", 0, 2},
                        Case{"NONE", -1, 99}}) {
    std::int32_t flags = 99;
    EXPECT_EQ(standard_->GetItemPriority(c.name, flags), c.priority) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
}

TEST_F(StandardServicesTest, PriorityServiceAndFlagsOfTheChoice) {
  standard_->SetServices("SMS,FAX");
  standard_->SetServNotes("URG");
  // Notes come first: of two items with priority 3 the note wins.
  EXPECT_EQ(standard_->GetAllServices(), "URG,SMS,FAX");
  EXPECT_EQ(standard_->PriorService(), "URG");
  EXPECT_EQ(standard_->PriorServValue(), 3);
  EXPECT_EQ(standard_->ServFlagsValue(), 5);
  standard_->SetServices("SMS,VIP");
  // A higher priority beats the order of the list: VIP with 7 wins although the note URG with 3
  // still comes first.
  EXPECT_EQ(standard_->PriorService(), "VIP");
  EXPECT_EQ(standard_->PriorServValue(), 7);

  // Without any priority item the name goes, the value stays.
  standard_->SetServNotes("");
  standard_->SetServices("SMS");
  EXPECT_EQ(standard_->PriorService(), "");
  EXPECT_EQ(standard_->PriorServValue(), 7);
  EXPECT_EQ(standard_->GetHostFlags(), 1);
}

TEST_F(StandardServicesTest, TheSameItemsInAnotherOrderChangeNothing) {
  standard_->SetServices("SMS,FAX");
  // The count is remembered because the first SetServices() may have asked already; what matters
  // is that the reordered list adds no query.
  const int asked = host_.Count(PT_QUERY_LONGEST_TWO_LEGS);
  standard_->SetServices("FAX, SMS");
  EXPECT_EQ(standard_->GetServices(), "SMS,FAX");
  EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_TWO_LEGS), asked);
}

TEST_F(StandardServicesTest, NoMoneyRefusesAddingButNeverRemoving) {
  standard_->SetServices("SMS");
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetFixedText(17, 16, "no money");
    return true;
  };
  LongestTalk(0, 0x44);
  // Adding FAX makes the blank ask for the longest talk. The answer of 0 seconds with status 0x44
  // keeps the old choice and shows the text for that status.
  standard_->SetServices("SMS,FAX");
  EXPECT_EQ(standard_->GetServices(), "SMS");
  EXPECT_EQ(standard_->GetLastMessage(), "no money");
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_SHOW_MESSAGE), 1);
  standard_->SetServices("");
  EXPECT_EQ(standard_->GetServices(), "");
}

TEST_F(StandardServicesTest, RefreshDropsItemsNoLongerOfferedEvenWithoutMoney) {
  standard_->SetServices("SMS,FAX,VIP");
  standard_->SetServNotes("MARK,URG");
  // FAX and MARK are gone from this offer. The remaining items keep the order of the choice, not
  // of the offer, so the result is SMS,VIP although VIP is offered first.
  Offered({{"VIP", 40, "!7"}, {"SMS", 20, ""}, {"URG", 1020, ""}});
  LongestTalk(0, 0x44);
  standard_->RefreshServiceLists();
  EXPECT_EQ(standard_->GetServices(), "SMS,VIP");
  EXPECT_EQ(standard_->GetServNotes(), "URG");

  // A session that cannot load the offer leaves the list empty and the choice.
  MakeFail(host_, PT_QUERY_OFFERED, Failure::kNotServed);
  standard_->RefreshServiceLists();
  EXPECT_TRUE(standard_->OfferedItems()->empty());
  EXPECT_EQ(standard_->GetServices(), "SMS,VIP");
}

TEST_F(StandardServicesTest, WhileBTalksAChangeTheServerRefusesIsRefused) {
  standard_->SetDestPhones("111");
  Services(600, 600);
  ASSERT_TRUE(standard_->ChargeServicesOnB());
  // The limit is compared with the time already talked: 50 allowed seconds fall short of these
  // 100, whereas 600 are enough.
  standard_->SetTalkDuration(100);
  struct Case {
    const char* how;
    std::function<void()> server;
  };
  const Case cases[] = {
      {"too little money", [&] { Services(600, 50); }},
      {"recalculation refused", [&] { host_.Refuse(PT_QUERY_RECALC_SERVICE, 0x55); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.server();
    // Emptying the log here makes entries 0 and 1 below the two recalculations of this very
    // change.
    host_.queries.clear();
    standard_->SetServices("SMS");
    EXPECT_EQ(standard_->GetServices(), "");
    // Asked with the new list, then again with the old one.
    ASSERT_EQ(host_.Count(PT_QUERY_RECALC_SERVICE), 2);
    EXPECT_EQ(host_.queries[0].Text(73, 1024), "SMS");
    EXPECT_EQ(host_.queries[1].Text(73, 1024), "");
  }
  Services(600, 600);
  standard_->SetServices("SMS");
  EXPECT_EQ(standard_->GetServices(), "SMS");
}

TEST_F(StandardServicesTest, SpecialNumbersOfTheCalledCode) {
  host_.answers[PT_QUERY_CODES_AND_PLACES] = [](RecordView&) { return true; };
  // Without a code nothing is asked, and a second call does nothing until stale.
  standard_->SetSpecialNumbers({"1", "2", "3", "4"});
  // This load clears the lists and also marks them as loaded. Setting a code afterwards does not
  // undo that mark, so the next load stays silent until MarkSpecialNumbersStale() is called.
  standard_->LoadSpecialNumbers();
  EXPECT_EQ(standard_->SpecialNumbers(), SpecialNumberLists{});
  standard_->SetDestCode("495");
  standard_->LoadSpecialNumbers();
  EXPECT_EQ(host_.Count(PT_QUERY_CODES_AND_PLACES), 0);
  standard_->MarkSpecialNumbersStale();
  standard_->LoadSpecialNumbers();
  EXPECT_EQ(host_.Count(PT_QUERY_CODES_AND_PLACES), 1);
}

}  // namespace
}  // namespace roundup::testing
