// The standard blank's commands: the opening history line, closing with its
// state and history, a refused close taken back whole, execute with its money
// rules and each refusal shown once, and duplicate in each of its modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/win1251.h"
#include "blank/blank_history.h"
#include "commands_fixture.h"
#include "services/blank_tar_session.h"

namespace roundup::testing {
namespace {

using StandardCommandsTest = CommandsTest;

TEST_F(StandardCommandsTest, OpeningWritesWhoTookTheBlankAndPutsItInService) {
  host_.request_answers[PT_REQ_PARAMETER] = [](RecordView& r) {
    // The reply is a four-byte number at offset 17, so the record ends at 21. Other parameter
    // requests are declined.
    if (r.size() > 21 || r.I32(9) != 1) return false;  // the operator's id only
    r.SetI32(17, 42);
    return true;
  };
  // The flag tells a new blank from an existing one: false writes the "created" line, true the
  // "taken" line.
  standard_->AfterCreate(false);
  EXPECT_EQ(LastHistoryLine(), "Создан оператором 42"_cp);
  EXPECT_EQ(standard_->GetState(), blank_state::kInService);

  standard_->SetLocPhones("4951234567");
  now_ = At(12, 1, 0);
  standard_->AfterCreate(true);
  EXPECT_EQ(LastHistoryLine(), "Взят оператором 42"_cp);
  EXPECT_EQ(standard_->GetTarState(), account_state::kViewing);  // opened to be seen
  EXPECT_GT(host_.Count(PT_QUERY_CURRENCIES), 0);
}

// Archive and annul take the start of the talk as the execution time, not the current time.
// Postpone is left out of that check.
TEST_F(StandardCommandsTest, ClosingSetsStateHistoryAndExecutionTime) {
  Services(600, 600);
  const DateTime talk_start = At(11, 0, 0);
  struct Case {
    const char* what;
    std::function<bool()> command;
    std::int32_t state;
    std::string_view line;
  };
  // The commands capture by reference and look up standard_ when they run, so each acts on the
  // blank made in its own turn of the loop, not on the one that existed when the table was built.
  const Case cases[] = {
      {"archive", [&] { return standard_->Archive(0); }, blank_state::kArchived,
       "Архивирован"_cp},
      {"annul", [&] { return standard_->Annul(0); }, blank_state::kAnnulled, "Аннулирован"_cp},
      {"postpone", [&] { return standard_->Postpone(); }, blank_state::kPostponed,
       "Отложен"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
    ServableOrder();
    standard_->SetState(blank_state::kInService);
    standard_->SetTalkStart(talk_start);
    ASSERT_TRUE(c.command()) << standard_->GetLastMessage();
    EXPECT_EQ(standard_->GetState(), c.state);
    EXPECT_EQ(LastHistoryLine(), c.line);
    if (c.state != blank_state::kPostponed) {
      EXPECT_EQ(standard_->GetExecTime(), talk_start);
    }
  }
}

TEST_F(StandardCommandsTest, ARefusedCloseLeavesTheBlankAsItWas) {
  // A blank left looking closed would hide every command and never be retried.
  Services(600, 600);
  struct Case {
    const char* what;
    std::uint32_t request;
    std::function<bool()> command;
  };
  const Case cases[] = {
      {"archive", PT_REQ_BLANK_ARCHIVE, [&] { return standard_->Archive(0); }},
      {"annul", PT_REQ_BLANK_ANNUL, [&] { return standard_->Annul(0); }},
      {"postpone", PT_REQ_BLANK_POSTPONE, [&] { return standard_->Postpone(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
    ServableOrder();
    standard_->SetState(blank_state::kInService);
    // One line is put in beforehand, so a count of 1 after the refusal shows that the closing line
    // was removed and the earlier one kept.
    standard_->History().Add("Создан", At(10, 0, 0));
    Refuse(c.request);
    EXPECT_FALSE(c.command());
    // The request did go out, so the refusal came from the host and not from a local check.
    // Requests pile up over the loop, but each case looks at a code of its own.
    EXPECT_EQ(host_.RequestCount(c.request), 1);
    EXPECT_EQ(standard_->GetState(), blank_state::kInService);
    EXPECT_EQ(standard_->History().Count(), 1);
    // The values of a blank never closed: 0 for both times and -1 for the operator.
    EXPECT_EQ(standard_->GetExecTime(), 0);
    EXPECT_EQ(standard_->GetCloseTime(), 0);
    EXPECT_EQ(standard_->GetLastOperator(), -1);
    // The same blank, with nothing repaired in between, must close once the host agrees. That
    // fails if the refused attempt left anything behind.
    Accept(c.request);
    EXPECT_TRUE(c.command());
  }
}

TEST_F(StandardCommandsTest, ArchiveEndsTheConnectionAndHangsUpOnlyWhenNotJoined) {
  // A joined connection means the parties are talking, so archiving must leave both the connection
  // and the calls alone.
  Services(600, 600);
  ServableOrder();
  Call('A', 0x500);
  Call('B', 0x501);
  Connection(1);
  ASSERT_TRUE(standard_->Archive(0));
  EXPECT_EQ(host_.RequestCount(PT_REQ_CONN_END), 0);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CALL_HANG_UP), 0);

  standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
  ServableOrder();
  Connection(0);
  ASSERT_TRUE(standard_->Archive(1));  // kept call A: only B is hung up
  // The host's requests are not cleared between the halves. The first half left both counts at 0,
  // so the 1 here belongs to the second.
  EXPECT_EQ(host_.RequestCount(PT_REQ_CONN_END), 1);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CALL_HANG_UP), 1);
}

// This blank is not on show, so the text is kept as the last message and nothing pops up. The
// refusal is local: the host gets no annul request.
TEST_F(StandardCommandsTest, AnnulRefusedShowsItsTextOnlyForAShownBlank) {
  standard_->SetTalkDuration(10);
  EXPECT_FALSE(standard_->Annul(0));
  EXPECT_EQ(standard_->GetLastMessage(), "Нельзя аннулировать бланки с разговором!"_cp);
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_ANNUL), 0);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(StandardCommandsTest, PostponeWithAnAmountIsRefused) {
  standard_->SetSumB(100);
  EXPECT_FALSE(standard_->Postpone());
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_POSTPONE), 0);
  // The blank was never opened, so it is still new, and a refused postpone must not move it on.
  EXPECT_EQ(standard_->GetState(), blank_state::kNew);
}

// No Activate is needed: CanExecute alone refuses such an order as not authorised, so Execute has
// to open the account itself before the checks. Afterwards the account is open for viewing only.
TEST_F(StandardCommandsTest, ExecuteWithMoneyAsksTheHostAndReopensForViewing) {
  ServableOrder();
  LongestTalk(600);
  EXPECT_TRUE(standard_->Execute());
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_EXECUTE), 1);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(standard_->GetTarState(), account_state::kViewing);
}

TEST_F(StandardCommandsTest, ExecuteWithoutMoney) {
  const std::string no_money("Недостаточно денег для разговора."_cp);
  struct Case {
    const char* what;
    bool call_a;
    bool executed;
  };
  // Without the payer on the line the operator is warned and may go on.
  const Case cases[] = {{"no call A", false, true}, {"call A", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standard_.reset(MakeBlank(kKeyHigh, kKeyLow));
    // Requests and shown texts are counted for each case, so the records of the one before have to
    // go.
    host_.requests.clear();
    shown_.clear();
    calls_.clear();
    ServableOrder();
    if (c.call_a) Call('A', 0x500);
    // A longest talk of 0 is how the server says that the money does not cover any talk.
    LongestTalk(0);
    EXPECT_EQ(standard_->Execute(), c.executed);
    EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_EXECUTE), c.executed ? 1 : 0);
    // Shown once, not again at the end.
    EXPECT_EQ(shown_, std::vector<std::string>{no_money});
  }
}

// No call A is attached, and with plain lack of money that would let the operator go on. A tariff
// error stops the order all the same, and the server's own text replaces the built-in one.
TEST_F(StandardCommandsTest, ExecuteWithATariffErrorShowsTheServersText) {
  ServableOrder();
  LongestTalk(0);
  AnswerRequest(PT_REQ_BLANK_TARIFF_ERROR, 0x44);
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetFixedText(17, 16, "no money");
    return true;
  };
  EXPECT_FALSE(standard_->Execute());
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_EXECUTE), 0);
  EXPECT_EQ(shown_, std::vector<std::string>{"no money"});
}

// The check leaves its text as the last message and Execute shows it; a second display on the way
// out would make the list two entries long.
TEST_F(StandardCommandsTest, ExecuteShowsARefusalOfTheChecksOnce) {
  ServableOrder();
  standard_->SetDestPhones("");  // a code without a phone: nothing to dial
  EXPECT_FALSE(standard_->Execute());
  EXPECT_EQ(shown_, std::vector<std::string>{std::string(
                        "Не введен телефон вызываемого абонента!"_cp)});
}

// The host copies the stored blank: the copy is registered and answered.
class DuplicateTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    host_.request_answers[PT_REQ_BLANK_DUPLICATE] = [this](RecordView& r) {
      // The copy is given a talk of 90 s and a sum of 5.00 on purpose, so the tests can tell that
      // Duplicate clears them and does not merely find them empty.
      const std::string text = "12=4951234567\n22=90\n23=5.00000\n";
      copy_ = ModuleRegistry()->CreateBlank(0x778, kSession, kKeyLow, kKeyHigh, text.data(),
                                            static_cast<std::int32_t>(text.size()));
      // The host answers with the handle of the copy at offset 9. If creation failed, the handle
      // is 0 and the request counts as refused.
      r.SetU32(9, copy_ ? copy_->GetModuleHandle() : 0);
      return copy_ != nullptr;
    };
    ServableOrder();
    Services(600, 600);
    standard_->SetState(blank_state::kInService);
  }
  // Locks and unlocks are compared on success and on refusal alike: a session left locked after an
  // early return would show up as unequal counts.
  int Locks() const { return host_.RequestCount(PT_REQ_SESSION_LOCK); }
  int Unlocks() const { return host_.RequestCount(PT_REQ_SESSION_UNLOCK); }

  tRMTBlank* copy_ = nullptr;
};

TEST_F(DuplicateTest, EachModeMakesACleanCopyAndClosesTheOldBlankAsAsked) {
  struct Case {
    std::int32_t mode;
    std::int32_t state;  // of the old blank afterwards
  };
  const Case cases[] = {{0, blank_state::kInService},
                        {1, blank_state::kArchived},
                        {2, blank_state::kAnnulled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // All modes run on the same old blank, and the earlier modes may have closed it, so it is put
    // back in service first.
    standard_->SetState(blank_state::kInService);
    host_.requests.clear();
    tRMTBlank* copy = standard_->Duplicate(c.mode);
    ASSERT_NE(copy, nullptr);
    // What Duplicate returns must be the very blank behind the handle the host gave.
    EXPECT_EQ(copy, copy_);
    auto* standard_copy = static_cast<tCustomMTF5*>(copy);
    // The stored text carried 90 s and 5.00; both must be gone, or the copy would bill the old
    // talk again.
    EXPECT_EQ(standard_copy->GetTalkDuration(), 0);
    EXPECT_EQ(standard_copy->GetOrderSum(), 0);
    EXPECT_EQ(standard_->GetState(), c.state);
    EXPECT_EQ(Locks(), Unlocks());
    EXPECT_EQ(host_.RequestCount(PT_REQ_SESSION_DUPLICATED), 0);  // no connection
  }
}

TEST_F(DuplicateTest, OnlyTheThreeModesAct) {
  // The values just outside 0 to 2. They are turned down silently: no request to the host and no
  // text for the operator.
  for (std::int32_t mode : {-1, 3}) {
    SCOPED_TRACE(mode);
    host_.requests.clear();
    EXPECT_EQ(standard_->Duplicate(mode), nullptr);
    EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_DUPLICATE), 0);
    EXPECT_EQ(Locks(), Unlocks());
    EXPECT_TRUE(shown_.empty());
  }
}

// The annul rules are tried before the copy is asked for. Otherwise a refusal would leave two live
// blanks for one order.
TEST_F(DuplicateTest, AnnulModeOnATalkedBlankIsRefusedBeforeAskingTheHost) {
  standard_->SetTalkDuration(30);
  EXPECT_EQ(standard_->Duplicate(2), nullptr);
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_DUPLICATE), 0);
  EXPECT_EQ(shown_, std::vector<std::string>{std::string(
                        "Нельзя аннулировать бланки с разговором!"_cp)});
  EXPECT_EQ(Locks(), Unlocks());
}

TEST_F(DuplicateTest, NoCopyFromTheHost) {
  Refuse(PT_REQ_BLANK_DUPLICATE);
  // Mode 1 would archive the old blank. Without a copy that must not happen, or the order would be
  // lost from service.
  EXPECT_EQ(standard_->Duplicate(1), nullptr);
  EXPECT_EQ(shown_, std::vector<std::string>{std::string("Не удается создать дубль бланка!"_cp)});
  EXPECT_EQ(standard_->GetState(), blank_state::kInService);
  EXPECT_EQ(Locks(), Unlocks());
}

// Without a connection the copy's session is told nothing, as the mode test shows. With one, three
// requests go out, each exactly once: the duplicate notice, the report of the call and its
// attachment.
TEST_F(DuplicateTest, WithAConnectionTheCopysSessionIsToldAndCallAMovesOver) {
  Connection(0);
  Call('A', 0x500);
  ASSERT_NE(standard_->Duplicate(0), nullptr);
  EXPECT_EQ(host_.RequestCount(PT_REQ_SESSION_DUPLICATED), 1);
  EXPECT_EQ(host_.RequestCount(PT_REQ_SESSION_REPORT_CALL), 1);
  EXPECT_EQ(host_.RequestCount(PT_REQ_SESSION_ATTACH_CALL), 1);
}

}  // namespace
}  // namespace roundup::testing
