/*
 * Exercises the data side of the standard blank: creation through the registered class, answers
 * without a tariff key, and the limits, codes and phone lists derived from its fields. The
 * fixture's host stands in for the server, so a test sets an answer, changes the blank and then
 * reads back the field or the queries sent. Several setters do more than store: they clamp,
 * normalise or query, and the base class's setter is called by name where a raw value is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "standard_fixture.h"

namespace roundup::testing {
namespace {

using StandardDataTest = StandardTest;

// A descendant's creation steps run when the registered class creates it, which
// a base constructor could not do.
class OwnSessionBlank : public StandardBlank {
 public:
  using StandardBlank::StandardBlank;
  // Must name this class: creation goes through the registered class, and the base's reference
  // would describe a StandardBlank.
  const BlankClassRef& ClassRef() const override {
    return BlankClassOf<OwnSessionBlank>::Instance();
  }
  std::string DefaultInfoTemplate() override { return "own %Account_Status"; }
  // Static, because the session is made during creation, before the test holds the object. It
  // outlives the test, so the test sets it to 0 first.
  static inline int sessions_made = 0;

 protected:
  std::unique_ptr<tBlankTarSession> CreateTarSession() override {
    ++sessions_made;
    return StandardBlank::CreateTarSession();
  }
};

TEST_F(StandardDataTest, CreationRunsTheDescendantsSteps) {
  OwnSessionBlank::sessions_made = 0;
  std::unique_ptr<tRMTBlank> blank(
      BlankClassOf<OwnSessionBlank>::Instance().Create(kBlankHandle, 0, kKeyHigh, kKeyLow));
  auto& own = static_cast<OwnSessionBlank&>(*blank);
  EXPECT_EQ(OwnSessionBlank::sessions_made, 1);
  ASSERT_NE(own.TarSession(), nullptr);
  EXPECT_EQ(own.InfoTemplate(), "own %Account_Status");  // no ".nfo" beside the test
}

TEST_F(StandardDataTest, WithoutATariffKeyTheListsAreAbsentAndAnswersNeutral) {
  std::unique_ptr<StandardBlank> keyless(MakeBlank(-1, -1));
  // The blank has no key of its own and the host will not supply one, so each answer below has to
  // come without the server.
  host_.request_answers[PT_REQ_BLANK_TARIFF_KEY] = [](RecordView&) { return false; };
  EXPECT_FALSE(keyless->HasTariffCache());
  EXPECT_FALSE(keyless->HasCurrencyList());
  EXPECT_EQ(keyless->OfferedItems(), nullptr);
  // An unknown cost is kNoCost and not 0, which would read as free.
  EXPECT_EQ(keyless->QueryCost(60, "8495", nullptr, 0, "", -1, now_), kNoCost);
  EXPECT_EQ(keyless->QueryTalkDuration("8495", -1, nullptr, -1, "", "", now_), 0);
  // The list starts with an entry to show that it is emptied, not just left alone.
  std::vector<std::string> list{"stale"};
  EXPECT_EQ(keyless->GetServiceList(&list), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(host_.queries.empty());

  // The host still refuses the key request here; this blank has its lists because it was made with
  // a key.
  EXPECT_TRUE(standard_->HasTariffCache());
  EXPECT_TRUE(standard_->HasCurrencyList());
}

TEST_F(StandardDataTest, OrderedDurationIsClampedToTheLongestTalk) {
  struct Case {
    std::int32_t longest;  // the server's longest talk (0: none)
    std::int32_t talked;
    std::int32_t current;
    std::int32_t requested;
    std::int32_t stored;
  };
  // The last case traced: 60 is less than the 120 talked, so the current 300 is kept, and the
  // longest talk of 100 then cuts it to 100. The clamp comes last and wins.
  const Case cases[] = {
      {600, 0, -1, 300, 300},    // below the maximum
      {200, 0, -1, 300, 200},    // clamped
      {200, 0, 300, 0, 0},       // 0 stays 0 even with a maximum known
      {0, 0, -1, 900, 900},      // nothing known: no clamp
      {0, 120, 300, 60, 300},    // below the time talked keeps the current value
      {0, 120, -1, 60, 60},      // ... unless there is none
      {100, 120, 300, 60, 100},  // kept, then clamped
  };
  standard_->SetDestPhones("1234");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.longest << "/" << c.talked << "/" << c.current << "/"
                                    << c.requested);
    LongestTalk(c.longest);
    standard_->SetTalkDuration(c.talked);
    // The base's setter stores the current value as it is. Through the override it would be
    // clamped before the case begins.
    standard_->tRMTBlank::SetOrderedDuration(c.current);
    standard_->SetOrderedDuration(c.requested);
    EXPECT_EQ(standard_->GetOrderedDuration(), c.stored);
  }
}

// The host gets the smaller of the longest talk and the ordered time: 600 and 300 give 300, 200
// and 300 give 200. An order of 0 or -1 sets no limit, so the longest talk is reported whole.
TEST_F(StandardDataTest, MaxTalkDurationReportedToTheHost) {
  standard_->SetDestPhones("1234");
  struct Case {
    std::int32_t longest, ordered, reported;
  };
  for (const Case& c : {Case{600, 300, 300}, Case{200, 300, 200}, Case{600, 0, 600},
                        Case{600, -1, 600}}) {
    LongestTalk(c.longest);
    standard_->tRMTBlank::SetOrderedDuration(c.ordered);
    standard_->SetOrderedDuration(c.ordered);  // empties the cache
    EXPECT_EQ(standard_->GetMaxTalkDuration(), c.reported) << c.longest << "/" << c.ordered;
  }
}

TEST_F(StandardDataTest, BlankCodePacksCategoryAndPriority) {
  struct Case {
    std::int32_t category, priority, code;
  };
  // The category goes above the low 16 bits: 2 * 65536 + 5 = 131077. A category of -1 adds
  // nothing, which leaves the bare priority, 5.
  for (const Case& c : {Case{2, 5, 131077}, Case{0, 5, 5}, Case{-1, 5, 5}, Case{1, 0, 65536}}) {
    std::unique_ptr<StandardBlank> blank(MakeBlank(kKeyHigh, kKeyLow));
    // Loaded before the category is set, since a text without key "4" puts the category back to 0.
    blank->LoadFields("62=" + std::to_string(c.priority) + "\r\n");
    blank->SetCategory(c.category);
    // The 77 must not show in the result: the code is worked out from the fields, whatever is
    // passed in.
    blank->SetBlankCode(77);
    EXPECT_EQ(blank->GetBlankCode(), c.code) << c.category << "/" << c.priority;
  }
  std::unique_ptr<StandardBlank> flagged(MakeBlank(kKeyHigh, kKeyLow));
  EXPECT_EQ(flagged->GetHostFlags(), 0);
  flagged->LoadFields("63=5\r\n");
  EXPECT_EQ(flagged->GetHostFlags(), 1);
}

TEST_F(StandardDataTest, PhonesAreNormalisedAndTheAddedOnesKept) {
  standard_->SetDestPhones(" 111 ,222");
  EXPECT_EQ(standard_->GetDestPhones(), "111,222");
  EXPECT_EQ(standard_->AddedDestPhones(), "111,222");
  // Quotes protect the space inside "3 33", while the one after the comma is dropped. Only that
  // phone counts as added: 111 and 222 merely changed places.
  standard_->SetDestPhones("222, \"3 33\",111");
  EXPECT_EQ(standard_->GetDestPhones(), "222,\"3 33\",111");
  EXPECT_EQ(standard_->AddedDestPhones(), "\"3 33\"");

  // A new first calling phone tells the server the caller (no call A attached).
  standard_->SetLocPhones("555");
  EXPECT_EQ(host_.Count(PT_QUERY_CALLING_PARTY), 1);
  EXPECT_EQ(host_.Last().Text(64, 32), "555");
  // The first phone is still 555, so the caller is the same and no second query may go out.
  standard_->SetLocPhones("555,666");
  EXPECT_EQ(standard_->AddedLocPhones(), "666");
  EXPECT_EQ(host_.Count(PT_QUERY_CALLING_PARTY), 1);
}

TEST_F(StandardDataTest, ClearTalkDataKeepsTheOrder) {
  standard_->LoadFields(
      "3=20240501110000\r\n7=111\r\n15=N\r\n16=S\r\n18=1\r\n19=2\r\n20=20240501100000\r\n"
      "22=60\r\n23=1.00000\r\n24=1.00000\r\n25=1.00000\r\n99.0=1\r\n17.Count=1\r\n17.0=m\r\n");
  standard_->ClearTalkData();
  EXPECT_EQ(standard_->GetOrderedTime(), now_);  // it lay in the past
  EXPECT_EQ(standard_->GetServNotes(), "");
  // Joined so that one comparison covers both numbers; each was loaded with a value.
  EXPECT_EQ(standard_->GetNumberA() + standard_->GetNumberB(), "");
  EXPECT_EQ(standard_->GetTalkStart(), 0);
  EXPECT_EQ(standard_->GetTalkDuration(), 0);
  EXPECT_EQ(standard_->GetOrderSum() + standard_->GetSumA() + standard_->GetSumB(), 0);
  EXPECT_EQ(standard_->GetAccountBound(), 0);
  // The services belong to the order and stay, while the notes, loaded beside them, belong to the
  // talk and went.
  EXPECT_EQ(standard_->GetServices(), "S");
  EXPECT_EQ(standard_->GetDestPhones(), "111");
  EXPECT_EQ(standard_->GetMessage(), "m");
}

}  // namespace
}  // namespace roundup::testing
