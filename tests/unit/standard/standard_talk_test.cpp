// The standard blank through a talk on a scripted switch: the timer's
// recalculation schedule, the start and end of the talk, the question whether it
// may go on, and the redial of a phone added while the call waits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/win1251.h"
#include "frame/dial_address_entry.h"
#include "services/blank_tar_service.h"
#include "talk_fixture.h"

namespace roundup::testing {
namespace {

// Every table test restarts this fixture for each row with TearDown and then SetUp. In that order
// the pairs stay balanced with the SetUp that gtest runs before the test body and the TearDown it
// runs after it, and no row sees the commands, queries or refusals of the row before.
class StandardTalkTest : public TalkTest {
 protected:
  // Services open with `period` seconds between recalculations and allow
  // `allowed` seconds of talk.
  void Server(std::int32_t period, std::int32_t allowed = 600) {
    Services(allowed, allowed, 25000);
    // The answer is stored and runs long after Server has returned, so period and allowed are
    // captured by value. The offsets are those of the query 30 record: service id at 1166,
    // recalculation period at 1170, allowed seconds at 1182.
    host_.answers[PT_QUERY_OPEN_SERVICE] = [period, allowed](RecordView& q) {
      q.SetI32(1166, 9);
      q.SetI32(1170, period);
      q.SetI32(1182, allowed);
      return true;
    };
    LongestTalk(allowed);
  }
  // Call A incoming and call B outgoing on a connection; the talk's service of
  // B started.
  void TalkRunning(std::int32_t period) {
    AttachA({.incoming = true});
    AttachB({.number = "1234567"});
    // With a handle of 0 the fixture refuses the connection request, and no PT_REQ_CONN_END could
    // be counted under kConnection.
    connection_ = kConnection;
    connection_state_ = 1;
    Server(period);
    Activate();
    standard_->SetDestCode("812");
    standard_->SetDestPhones("1234567");
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
    // failed but goes on.
    ASSERT_TRUE(standard_->StartServiceB());
    standard_->RetariffTalk();
    ASSERT_TRUE(standard_->ServiceB()->IsRunning());
    // Drops the queries sent while the talk was being set up, so that RecalculatedSeconds and the
    // check for no queries see just what the test causes afterwards. The recorded commands are
    // kept.
    host_.queries.clear();
  }
};

TEST_F(StandardTalkTest, TimerRecalculatesOncePerPeriod) {
  struct Case {
    const char* name;
    std::int32_t period;
    std::vector<std::int32_t> ticks;  // the talk's seconds at each tick
    std::vector<std::int32_t> recalculated;
  };
  // Both ends are included: seconds(0, 64, 2) gives 0, 2, 4 and so on up to 64.
  auto seconds = [](int from, int to, int step = 1) {
    std::vector<std::int32_t> v;
    for (int s = from; s <= to; s += step) v.push_back(s);
    return v;
  };
  // Leaves out 31 and 61, the very ticks at which a period of 30 falls due. The recalculation then
  // comes at the next tick, 32 and 62, instead of being lost.
  std::vector<std::int32_t> missed = seconds(0, 30);
  for (int s = 32; s <= 60; ++s) missed.push_back(s);
  missed.push_back(62);
  // The first recalculation falls on the first tick after second 0, and the next ones follow a
  // period apart: 1, 31, 61 for a period of 30. Ticks at even seconds give 2, 32, 62. With a
  // period of 5 the timer asks nothing at all.
  const Case cases[] = {
      {"period 30", 30, seconds(0, 65), {1, 31, 61}},
      {"period 60", 60, seconds(0, 125), {1, 61, 121}},
      {"period 5 never", 5, seconds(0, 40), {}},
      {"ticks 31 and 61 missed", 30, missed, {1, 32, 62}},
      {"a timer every 2 seconds", 30, seconds(0, 64, 2), {2, 32, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TalkRunning(c.period);
    for (std::int32_t s : c.ticks) {
      // The clock now_ stands still here; the length of the talk is set by hand before each tick,
      // and the schedule has to follow from it alone.
      standard_->SetTalkDuration(s);
      standard_->OnTimer();
    }
    EXPECT_EQ(RecalculatedSeconds(), c.recalculated);
  }
}

TEST_F(StandardTalkTest, ForcedDialWaitsForACallWithoutChannel) {
  AttachB({.channel = 21});
  standard_->SetDestPhones("111");
  // Only the phone that was not in the previous list counts as added: going from "111" to
  // "111,222" leaves "222" to be redialled.
  standard_->SetDestPhones("111,222");
  ASSERT_EQ(standard_->AddedDestPhones(), "222");
  // With an added phone pending, the time-limit check prepares the redial but does not dial: it
  // lets the line go, writes the address, sends command 18 and sets the forced-dial flag. Dialling
  // is left to the timer.
  ASSERT_TRUE(standard_->CheckTimeLimit());
  // The added phone becomes call B's dial address; its line is let go first.
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallB), 1);
  ASSERT_TRUE(calls_[kCallB].dial_address.has_value());
  EXPECT_EQ(DialEntryDescription(calls_[kCallB].dial_address->data()), "222");
  EXPECT_EQ(Values(PT_REQ_CALL_COMMAND_18, kCallB), std::vector<std::int32_t>{0});
  EXPECT_TRUE(standard_->ForcedDialB());
  EXPECT_EQ(standard_->AddedDestPhones(), "");

  standard_->OnTimer();  // the call still has its channel
  EXPECT_EQ(Commands(PT_REQ_CALL_DIAL, kCallB), 0);
  // A channel of -1 means the call holds none. The forced dial waits for this, so the tick before
  // sent nothing and the next one dials.
  calls_[kCallB].channel = -1;
  standard_->OnTimer();
  EXPECT_EQ(Values(PT_REQ_CALL_DIAL, kCallB), std::vector<std::int32_t>{0});
  EXPECT_FALSE(standard_->ForcedDialB());
  // The flag was cleared by the dial, so a further tick must leave the count at 1.
  standard_->OnTimer();
  EXPECT_EQ(Commands(PT_REQ_CALL_DIAL, kCallB), 1);

  // Nothing more to redial.
  ASSERT_TRUE(standard_->CheckTimeLimit());
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallB), 1);
}

TEST_F(StandardTalkTest, AnAttachedCallerIsNotRedialled) {
  // Taking the caller's number into the calling phones once marked it as added,
  // and the next time-limit check let the caller's line go to dial it again.
  standard_->SetLocPhones("4957654321");
  // The call has no channel, which is the state in which a pending forced dial would go out on the
  // next tick. A caller wrongly marked as added would therefore show up in the counts below.
  AttachA({.channel = -1, .number = "4951234567"});
  standard_->CallAttached(Call(kCallA));
  // The caller's number is put in front of the phones already there.
  EXPECT_EQ(standard_->GetLocPhones(), "4951234567,4957654321");
  EXPECT_EQ(standard_->AddedLocPhones(), "");
  ASSERT_TRUE(standard_->CheckTimeLimit());
  standard_->OnTimer();
  EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallA), 0);
  EXPECT_EQ(Commands(PT_REQ_CALL_DIAL, kCallA), 0);
}

TEST_F(StandardTalkTest, AnIncomingCallersNumberIsTakenByParameter105) {
  struct Case {
    std::optional<std::int32_t> param;
    std::string phones;
  };
  for (const Case& c : {Case{std::nullopt, "4951234567,111"}, Case{1, "4951234567,111"},
                        Case{0, "111"}}) {
    SCOPED_TRACE(c.param ? std::to_string(*c.param) : "no parameter");
    TearDown();
    SetUp();
    // When params_ has no entry the fixture refuses the request, so the first row shows the
    // blank's own default: it takes the number just as it does for 1, while 0 leaves "111" alone.
    if (c.param) params_[PT_PARAM_TAKE_CALLER] = *c.param;
    standard_->SetLocPhones("111");
    // The tariff session names the caller by the host's number of party A.
    host_.request_answers[PT_REQ_BLANK_NUMBER_A] = [](RecordView& r) {
      r.SetFixedText(13, 65, "4951234567");
      return true;
    };
    AttachA({.incoming = true, .caller_number = "4951234567"});
    standard_->CallAttached(Call(kCallA));
    EXPECT_EQ(standard_->GetLocPhones(), c.phones);
  }
}

TEST_F(StandardTalkTest, TalkStartFixesTimesNumbersAndEndCodes) {
  TalkRunning(30);
  EXPECT_GT(standard_->GetTalkStart(), 0);
  EXPECT_EQ(standard_->TalkStartCandidate(), standard_->GetTalkStart());
  EXPECT_EQ(standard_->EndCodeB(), 9);
  // The number is put together from "8", the destination code "812" and the phone "1234567".
  EXPECT_EQ(standard_->GetNumberB(), "88121234567");
  EXPECT_EQ(Commands(PT_REQ_CONN_END, kConnection), 0);

  // A second start (the talk resumed) keeps the start time.
  const DateTime start = standard_->GetTalkStart();
  // Moves the clock away from the 12:00:10 of SetUp; otherwise a start time taken a second time
  // would look the same as one that was kept.
  now_ = At(12, 5, 0);
  standard_->RetariffTalk();
  EXPECT_EQ(standard_->GetTalkStart(), start);
}

TEST_F(StandardTalkTest, TalkThatCannotBeTariffedEndsTheConnection) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // The blank is passed in when the row runs, because TearDown destroys standard_ and a
    // reference stored in the table would dangle.
    std::function<void(tCustomMTF5&)> act;
  };
  const Case cases[] = {
      {"start without call A", [this] { parties_.erase('A'); },
       [](tCustomMTF5& b) { b.RetariffTalk(); }},
      {"checkpoint refused",
       [this] { host_.Refuse(PT_QUERY_RECALC_SERVICE, 7); },
       [](tCustomMTF5& b) { b.TalkCheckpoint(1); }},
      {"checkpoint not served",
       [this] { host_.Ignore(PT_QUERY_RECALC_SERVICE); },
       [](tCustomMTF5& b) { b.TalkCheckpoint(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TalkRunning(30);
    standard_->SetTalkDuration(60);
    // The fault is arranged after TalkRunning, so the talk starts normally and only the action
    // under test meets it.
    c.arrange();
    c.act(*standard_);
    EXPECT_EQ(Commands(PT_REQ_CONN_END, kConnection), 1);
  }
  // A checkpoint that is not flagged asks nothing.
  TearDown();
  SetUp();
  TalkRunning(30);
  standard_->TalkCheckpoint(0);
  EXPECT_TRUE(host_.queries.empty());
}

TEST_F(StandardTalkTest, TalkEndedFinishesTheCallsByKind) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t seconds;  // the longest talk is 600
    bool b_incoming;
    std::vector<std::int32_t> states_a, states_b;
    int lines_b;
    bool updated;  // the services recalculated at the end
  };
  // The length decides for kind 1: at 300 of 600 seconds both calls are put in state 4, while at
  // exactly 600 the end is handled as kind 3, with A put in state 9 and B's line released without
  // a state. Kind 3 releases the line of B only if B is outgoing. Kind 2 sends neither commands to
  // the calls nor a recalculation.
  const Case cases[] = {
      {"kind 1 before the limit", 1, 300, false, {4}, {4}, 0, true},
      {"kind 1 at the limit is kind 3", 1, 600, false, {9}, {}, 1, true},
      {"kind 3, B incoming keeps its line", 3, 200, true, {9}, {}, 0, true},
      {"kind 2 quietly", 2, 300, false, {}, {}, 0, false},
      {"kind 0", 0, 300, false, {}, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TalkRunning(30);
    // Changed only now because TalkRunning attaches B as an outgoing call.
    calls_[kCallB].incoming = c.b_incoming;
    standard_->SetTalkDuration(c.seconds);
    // The server keeps the longest talk after the recalculation.
    Services(600, 600, 25000);
    standard_->TalkEnded(c.kind, 0);
    EXPECT_GT(standard_->GetTalkEnd(), 0);
    EXPECT_EQ(standard_->EndCodeB(), 8);
    EXPECT_EQ(Values(PT_REQ_CALL_SET_STATE, kCallA), c.states_a);
    EXPECT_EQ(Values(PT_REQ_CALL_SET_STATE, kCallB), c.states_b);
    EXPECT_EQ(Commands(PT_REQ_CALL_RELEASE_LINE, kCallB), c.lines_b);
    EXPECT_EQ(!RecalculatedSeconds().empty(), c.updated);
  }
}

TEST_F(StandardTalkTest, CanContinueTalk) {
  struct Case {
    const char* name;
    bool call_a, a_incoming, call_b, server_up;
    std::int32_t longest, seconds;
    bool answer;
  };
  // The limit itself still counts as within the talk: 600 of 600 may go on, 601 may not. A missing
  // party or a refused service gives false even at 10 seconds.
  const Case cases[] = {
      {"within the longest talk", true, true, true, true, 600, 599, true},
      {"exactly at it", true, true, true, true, 600, 600, true},
      {"beyond it", true, true, true, true, 600, 601, false},
      {"no call B", true, true, false, true, 600, 10, false},
      {"no call A", false, false, true, true, 600, 10, false},
      {"service of B refused", true, true, true, false, 600, 10, false},
      {"A outgoing, its service refused", true, false, true, false, 600, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.call_a) AttachA({.incoming = c.a_incoming});
    if (c.call_b) AttachB({.number = "1234567"});
    Server(30, c.longest);
    Activate();
    // Must follow Server, which installs an answer for this same query.
    if (!c.server_up) host_.Refuse(PT_QUERY_OPEN_SERVICE, 7);
    standard_->SetDestPhones("1234567");
    standard_->SetTalkDuration(c.seconds);
    EXPECT_EQ(standard_->CanContinueTalk(), c.answer);
  }
}

TEST_F(StandardTalkTest, PrepareDialSetsAutodialAndDialsAFirst) {
  params_[PT_PARAM_AUTODIAL_A] = 0;
  params_[PT_PARAM_AUTODIAL_B] = 1;
  AttachA({.phase = 0});
  AttachB({.phase = 0});
  standard_->PrepareDial();
  // A is given -1 first and then its parameter 0, so the later value stands; B gets its parameter
  // 1 and nothing else.
  EXPECT_EQ(Values(PT_REQ_CALL_SET_AUTODIAL, kCallA), (std::vector<std::int32_t>{-1, 0}));
  EXPECT_EQ(Values(PT_REQ_CALL_SET_AUTODIAL, kCallB), std::vector<std::int32_t>{1});
  EXPECT_EQ(standard_->DialTime(), now_);
  ASSERT_EQ(Commands(PT_REQ_CALL_DIAL, kCallA) + Commands(PT_REQ_CALL_DIAL, kCallB), 2);
  std::vector<std::uint32_t> dialled;
  // The commands of both calls share one list in the order they were sent, so filtering by request
  // alone shows that A was dialled before B. Values looks at one handle and could not show this.
  for (const auto& c : commands_)
    if (c.request == PT_REQ_CALL_DIAL) dialled.push_back(c.handle);
  EXPECT_EQ(dialled, (std::vector<std::uint32_t>{kCallA, kCallB}));

  // Without parameters the host's default -1 dials nothing; ResetDial forgets
  // the dial time.
  TearDown();
  SetUp();
  AttachA({.phase = 0});
  standard_->PrepareDial();
  EXPECT_EQ(Commands(PT_REQ_CALL_DIAL, kCallA), 0);
  standard_->ResetDial();
  EXPECT_EQ(standard_->DialTime(), 0);
}

TEST_F(StandardTalkTest, ResyncForgetsTheDialTimeOfAnOpenOrder) {
  struct Case {
    std::int32_t state;
    bool forgotten;
  };
  for (const Case& c : {Case{blank_state::kNew, true}, Case{blank_state::kInService, true},
                        Case{blank_state::kPostponed, false}, Case{blank_state::kArchived, false},
                        Case{blank_state::kAnnulled, false}}) {
    SCOPED_TRACE(c.state);
    // The same blank serves all rows; no restart is needed since the state and the dial time are
    // both set anew each time.
    standard_->SetState(c.state);
    standard_->SetDialTime(now_);
    standard_->ResyncTariff();
    EXPECT_EQ(standard_->DialTime(), c.forgotten ? 0 : now_);
  }
}

TEST_F(StandardTalkTest, CallInfoOfATellsTheTariffSessionTheCallersNumber) {
  AttachA({.number = "4951234567"});
  AttachB();
  // B comes first, while the count is still 0, to show that a change on party B sends no such
  // query; the change on A then sends exactly one.
  standard_->CallInfoChanged(Call(kCallB));
  EXPECT_EQ(host_.Count(PT_QUERY_CALLING_PARTY), 0);
  standard_->CallInfoChanged(Call(kCallA));
  ASSERT_EQ(host_.Count(PT_QUERY_CALLING_PARTY), 1);
}

}  // namespace
}  // namespace roundup::testing
