/*
 * Checks the session that opens a credit account: it loads the account groups on creation,
 * authorizes a number, and then keeps the account's state and texts. SetUp installs working
 * answers for all three queries, and a test replaces the one it studies. Order matters, because
 * the group list is read once, in the constructor, so a group answer must be in place before
 * Session() is called. After that, Authorize sets the state, ReadAccount brings in the group id,
 * and GetGroupName joins that id with the loaded list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/credit_tar_session.h"
#include "services/tariff_errors.h"
#include "tariff_fixture.h"

namespace roundup::testing {
namespace {

class CreditSessionTest : public TariffTest {
 protected:
  void SetUp() override {
    TariffTest::SetUp();
    host_.answers[PT_QUERY_ACCOUNT_GROUPS] = [](RecordView& q) {
      const std::pair<std::int32_t, const char*> groups[] = {
          {10, "Частные"}, {20, " vip "}, {30, "Организации"}};
      std::int32_t n = 0;
      for (auto [id, name] : groups) {
        // Group entries are 145 bytes apart from offset 60, with the id at 4 and the name at 8
        // inside each.
        const std::size_t at = 60 + 145 * n++;
        q.SetI32(at + 4, id);
        q.SetFixedText(at + 8, 130, name);
      }
      q.SetI32(52, n);
      return true;
    };
    AnswerAuthorization();
    // Captures this rather than a value, so account_group_ is read when the query arrives and a
    // test can change it after SetUp.
    host_.answers[PT_QUERY_ACCOUNT] = [this](RecordView& q) {
      q.SetI32(97, account_group_);
      return true;
    };
  }

  // Both forms of the account id are parameters because the session prefers the text at 890 and
  // uses the number at 777 when the text is empty.
  void AnswerAuthorization(const std::string& account_text = "ЛС-0042",
                           std::int32_t account_number = 42) {
    host_.answers[PT_QUERY_AUTHORISE] = [=](RecordView& q) {
      q.SetFixedText(202, 66, "Иванов И.И.");
      q.SetFixedText(271, 102, "Счёт открыт");
      q.SetFixedText(376, 130, "Москва");
      q.SetFixedText(509, 130, "Тверская");
      q.SetFixedText(642, 12, "7");
      q.SetFixedText(657, 12, "12");
      q.SetFixedText(672, 102, "офис");
      q.SetI32(777, account_number);
      q.SetFixedText(890, 34, account_text);
      return true;
    };
  }
  std::unique_ptr<tCreditBlankTarSession> Session() {
    return std::make_unique<tCreditBlankTarSession>(*blank_);
  }
  bool Authorize(tCreditBlankTarSession& s, std::int32_t mode, std::int32_t* status = nullptr) {
    return s.Authorize("84951112233", mode, At(12, 0, 10, 400), 14, status);
  }

  std::int32_t account_group_ = 20;
};

TEST_F(CreditSessionTest, GroupsAreLoadedOnceAtCreationAsAnswered) {
  auto s = Session();
  Layout sent(29205, 301, kKeyLow, kKeyHigh);
  sent.I32(48, 1).I32(52, 200).I32(56, 60);
  // All 201 slots state their size, and 60 + 201 * 145 gives the 29205 bytes. That slot count, not
  // the 200 sent at 52, limits how many entries are read back.
  for (int i = 0; i < 201; ++i) sent.I32(60 + 145 * i, 145);
  ASSERT_EQ(host_.Count(PT_QUERY_ACCOUNT_GROUPS), 1);
  EXPECT_TRUE(SameBytes(host_.Last().bytes, sent));
  // Names are kept exactly as answered: the spaces around " vip " stay, and the order is the
  // host's.
  EXPECT_EQ(s->GroupList(), (AccountGroupList{{"Частные", 10}, {" vip ", 20}, {"Организации", 30}}));

  ASSERT_TRUE(Authorize(*s, 0));
  EXPECT_EQ(host_.Count(PT_QUERY_ACCOUNT_GROUPS), 1);
}

TEST_F(CreditSessionTest, GroupListReadsNoMoreEntriesThanTheRecordHolds) {
  struct Case {
    std::int32_t count;
    std::size_t read;
  };
  for (Case c : {Case{100000, 201}, Case{201, 201}, Case{0, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.count);
    host_.answers[PT_QUERY_ACCOUNT_GROUPS] = [c](RecordView& q) {
      q.Fill(60, 29205 - 60, 'g');  // unterminated names everywhere
      q.SetI32(52, c.count);
      return true;
    };
    auto s = Session();
    ASSERT_EQ(s->GroupList().size(), c.read);
    if (c.read) {
      // One byte of the 130-byte field is kept for the terminator, which leaves 129 characters.
      EXPECT_EQ(s->GroupList().back().name, std::string(129, 'g'));
    }
  }
}

TEST_F(CreditSessionTest, WithoutGroupsTheSessionStillWorks) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_ACCOUNT_GROUPS, how);
    auto s = Session();
    EXPECT_TRUE(s->GroupList().empty());
    ASSERT_TRUE(Authorize(*s, 0));
    ASSERT_TRUE(s->ReadAccount(nullptr));
    // The account still reports group 20, but with an empty list there is no name to match, so the
    // result is empty and not an error.
    EXPECT_EQ(s->GetGroupName(), "");
  }
}

TEST_F(CreditSessionTest, AuthorizeSendsQuery20AndKeepsTheAnswer) {
  auto s = Session();
  std::int32_t status = -5;
  ASSERT_TRUE(Authorize(*s, 0, &status));
  EXPECT_EQ(status, 0);

  Layout sent(927, 20, kKeyLow, kKeyHigh);
  // The time is sent as given, with its 400 milliseconds, not reduced to the minute. Offset 117
  // holds 133, where the number starts, and 113 holds 794, the bytes from there to the end of the
  // record: 133 + 794 = 927.
  sent.F64(48, At(12, 0, 10, 400)).I32(56, 0).I32(60, 14).I32(109, 1).I32(113, 794).I32(117, 133);
  sent.Text(133, "84951112233");
  EXPECT_TRUE(SameBytes(host_.Last().bytes, sent));

  EXPECT_EQ(s->AccountState(), account_state::kActive);
  EXPECT_EQ(s->AuthNumber(), "84951112233");
  EXPECT_EQ(s->HolderName(), "Иванов И.И.");
  EXPECT_EQ(s->AccountInfo(), "Счёт открыт");
  EXPECT_EQ(s->InstallPlace().City, "Москва");
  EXPECT_EQ(s->InstallPlace().Street, "Тверская");
  EXPECT_EQ(s->InstallPlace().House, "7");
  EXPECT_EQ(s->InstallPlace().Flat, "12");
  EXPECT_EQ(s->InstallPlace().PlaceInfo, "офис");
  EXPECT_EQ(s->AccountId(), "ЛС-0042");
}

TEST_F(CreditSessionTest, ModeBitZeroOpensForViewing) {
  struct Case {
    std::int32_t mode;
    std::uint8_t state;
  };
  auto s = Session();
  // Only the lowest bit selects viewing: 3 views and 2 opens as active. The whole mode still goes
  // to the host. One session is used throughout, so each successful call must replace the previous
  // state.
  for (Case c : {Case{1, account_state::kViewing}, Case{0, account_state::kActive},
                 Case{3, account_state::kViewing}, Case{2, account_state::kActive}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(Authorize(*s, c.mode));
    EXPECT_EQ(s->AccountState(), c.state);
    EXPECT_EQ(host_.Last().I32(56), c.mode);
  }
}

TEST_F(CreditSessionTest, WithoutAnAccountTextTheAccountNumberIsTheId) {
  // The number is signed, so -5 becomes the text "-5".
  for (std::int32_t number : {4711, -5}) {
    AnswerAuthorization("", number);
    auto s = Session();
    ASSERT_TRUE(Authorize(*s, 0));
    EXPECT_EQ(s->AccountId(), std::to_string(number));
  }
}

TEST_F(CreditSessionTest, UnterminatedAnswersStayInsideTheirFields) {
  host_.answers[PT_QUERY_AUTHORISE] = [](RecordView& q) {
    // Every field from the holder's name to the end runs into the next one. Each text must stop
    // one short of its own width, such as 65 of 66 for the name and 11 of 12 for the house.
    q.Fill(202, 927 - 202, 'x');
    return true;
  };
  auto s = Session();
  ASSERT_TRUE(Authorize(*s, 0));
  EXPECT_EQ(s->HolderName(), std::string(65, 'x'));
  EXPECT_EQ(s->AccountInfo(), std::string(101, 'x'));
  EXPECT_EQ(s->InstallPlace().City, std::string(129, 'x'));
  EXPECT_EQ(s->InstallPlace().House, std::string(11, 'x'));
  EXPECT_EQ(s->InstallPlace().PlaceInfo, std::string(101, 'x'));
  EXPECT_EQ(s->AccountId(), std::string(33, 'x'));
}

TEST_F(CreditSessionTest, AFailedAuthorizationForgetsTheAccountTexts) {
  auto s = Session();
  ASSERT_TRUE(Authorize(*s, 0));
  // The top byte of the status is its class. Class 2 does not touch the account state, which is
  // why the texts vanish here while the state stays active.
  MakeFail(host_, PT_QUERY_AUTHORISE, Failure::kRefused, 0x0200000B);
  std::int32_t status = 0;
  EXPECT_FALSE(Authorize(*s, 0, &status));
  EXPECT_EQ(status, 0x0200000B);
  EXPECT_EQ(s->AuthNumber(), "");
  EXPECT_EQ(s->HolderName(), "");
  EXPECT_EQ(s->AccountId(), "");
  EXPECT_EQ(s->InstallPlace().City, "");
  EXPECT_EQ(s->AccountState(), account_state::kActive);  // the class keeps the state
}

TEST_F(CreditSessionTest, TheStatusClassDecidesWhetherTheAccountIsReadAgain) {
  struct Case {
    const char* name;
    Failure how;
    std::int32_t status;
    bool open_before;
    bool reread_ok;
    bool rereads;
    std::uint8_t state_after;
  };
  constexpr std::uint8_t kActive = account_state::kActive;
  constexpr std::uint8_t kNone = account_state::kNone;
  // Class 0x03 rereads the account whether or not it was open, and class 0xFF only if it was. A
  // failed reread of an open account sets the state to none; a good one keeps it active, yet never
  // opens a closed one. Other classes, and failures with status 1, cause no reread and leave the
  // state alone.
  const Case cases[] = {
      {"account class, read ok", Failure::kRefused, 0x03000042, true, true, true, kActive},
      {"account class, read fails", Failure::kRefused, 0x03000042, true, false, true, kNone},
      {"account class, closed", Failure::kRefused, 0x03FFFFFF, false, true, true, kNone},
      {"server class, open", Failure::kRefused, static_cast<std::int32_t>(0xFF000007), true,
       false, true, kNone},
      {"server class, open, read ok", Failure::kRefused, static_cast<std::int32_t>(0xFF000007),
       true, true, true, kActive},
      {"server class, closed", Failure::kRefused, static_cast<std::int32_t>(0xFF000007), false,
       false, false, kNone},
      {"other class", Failure::kRefused, 0x02000001, true, false, false, kActive},
      {"not served", Failure::kNotServed, 1, true, false, false, kActive},
      {"raises", Failure::kRaises, 1, true, false, false, kActive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the working answers that MakeFail replaced in the previous round; without it the
    // first Authorize would fail.
    SetUp();
    auto s = Session();
    if (c.open_before) {
      ASSERT_TRUE(Authorize(*s, 0));
    }
    MakeFail(host_, PT_QUERY_AUTHORISE, c.how, c.status);
    if (!c.reread_ok) MakeFail(host_, PT_QUERY_ACCOUNT, Failure::kRefused);
    // Taken after the opening Authorize, so the difference counts just the reads caused by the
    // failed one.
    const int reads = host_.Count(PT_QUERY_ACCOUNT);
    std::int32_t status = 0;
    EXPECT_FALSE(Authorize(*s, 0, &status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(host_.Count(PT_QUERY_ACCOUNT) - reads, c.rereads ? 1 : 0);
    EXPECT_EQ(s->AccountState(), c.state_after);
  }
}

TEST_F(CreditSessionTest, TheRereadStartsFromAClearedAccountRecord) {
  auto s = Session();
  ASSERT_TRUE(Authorize(*s, 0));
  MakeFail(host_, PT_QUERY_AUTHORISE, Failure::kRefused, 0x03000001);
  EXPECT_FALSE(Authorize(*s, 0));
  // The reread is the last query sent. The expected Layout names no field beyond its header, so
  // data left from an earlier read would make the bytes differ.
  EXPECT_TRUE(SameBytes(host_.Last().bytes, Layout(109, 21, kKeyLow, kKeyHigh)));
}

TEST_F(CreditSessionTest, WithoutATariffKeyNothingIsAsked) {
  auto keyless = KeylessBlank();
  // Creation is covered too: the constructor skips the group query when the blank has no key, and
  // the query log stays empty to the end.
  tCreditBlankTarSession s(*keyless);
  std::int32_t status = 0;
  EXPECT_FALSE(s.Authorize("84951112233", 0, now_, 14, &status));
  EXPECT_EQ(status, tariff_status::kNoTariffKey);
  EXPECT_EQ(s.AccountState(), account_state::kNone);
  EXPECT_TRUE(s.GroupList().empty());
  EXPECT_TRUE(host_.queries.empty());
}

TEST_F(CreditSessionTest, GroupNameIsLookedUpByTheAccountsGroupId) {
  struct Case {
    std::int32_t group;
    bool open;
    const char* name;
  };
  // An unknown id, 99, gives an empty name. So does a known one, 30, when no authorization came
  // first, even though ReadAccount succeeds. Opening for viewing is enough, as mode 1 shows.
  for (Case c : {Case{30, true, "Организации"}, Case{20, true, " vip "}, Case{99, true, ""},
                 Case{30, false, ""}}) {
    SCOPED_TRACE(c.group);
    // Must be set before ReadAccount, whose answer carries the id to the session. Passing null
    // there is fine, because the session keeps what it needs for the lookup.
    account_group_ = c.group;
    auto s = Session();
    if (c.open) {
      ASSERT_TRUE(Authorize(*s, 1));
    }
    ASSERT_TRUE(s->ReadAccount(nullptr));
    EXPECT_EQ(s->GetGroupName(), c.name);
  }
}

}  // namespace
}  // namespace roundup::testing
