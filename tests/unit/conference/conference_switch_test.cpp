// The switch's conference of a conference order: created on the first join with
// the calls waiting in PendingNodes, fed when the host reports it, and forgotten
// when the host reports it deleted; with the log lines the staff search for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conference_talk_fixture.h"

namespace roundup::testing {
namespace {

using Lines = std::vector<std::string>;

// Drives CallJoined and UserConferenceInfo against the scripted switch and checks the requests,
// the waiting list and the log. A join with no conference yet asks for one on a base channel and
// keeps the call letters in PendingNodes; the report carrying the same id then turns those letters
// into add requests. The id is 70 for a test's first conference and -2 when there is none.
class ConferenceSwitchTest : public ConferenceTalkTest {
 protected:
  void SetUp() override {
    ConferenceTalkTest::SetUp();
    connection_ = kConnection;
  }
};

TEST_F(ConferenceSwitchTest, FirstJoinCreatesTheConferenceAndItsReportAddsTheWaitingCalls) {
  AttachParty('A', {.channel = 17});
  AttachParty('C', {.channel = 23});

  EXPECT_FALSE(conference_->CallJoined(CallOf('C')));
  // C joins, yet the base channel is A's 17; B's channel serves as base when A has a call without
  // a channel.
  EXPECT_EQ(switch_log_, (Lines{"create 17"}));
  EXPECT_EQ(conference_->UserConferenceId(), 70);
  EXPECT_EQ(conference_->PendingNodes(), "AC");
  EXPECT_EQ(LogLines(), (Lines{"CreateUserConferenceFromBlank: Created!",
                               "CreateUserConferenceFromBlank: UserConferenceID=70",
                               "CreateUserConferenceFromBlank: New Cache=AC"}));

  // Nothing is added until the host reports the new conference.
  conference_->UserConferenceInfo(70, {17}, 0);
  EXPECT_EQ(switch_log_, (Lines{"create 17", "add 70:17", "add 70:23"}));
  EXPECT_EQ(conference_->PendingNodes(), "");
  EXPECT_EQ(LogLines().back(), "OnUserConferenceInfo: AddNodes from Cache: AC -> AC");
  // Index 3 follows the three creation lines. Each channel is written with its own comma before
  // the field separator, so {17} reads "17,," and an empty list leaves a single comma.
  EXPECT_EQ(LogLines().at(3),
            "OnUserConferenceInfo: UserConfID=70, NodesCount=1, Nodes=17,, Deleted=0");

  // A later join adds its channels at once, the payer's again among them.
  AttachParty('B', {.channel = 31});
  switch_log_.clear();
  EXPECT_FALSE(conference_->CallJoined(CallOf('B')));
  EXPECT_EQ(switch_log_, (Lines{"add 70:17", "add 70:31"}));
  EXPECT_EQ(LogLines().back(), "CreateUserConferenceFromBlank: UserConferenceID=70");
}

TEST_F(ConferenceSwitchTest, ReportsOfAnotherConferenceOrOfTheDeletion) {
  AttachParty('A', {.channel = 17});
  conference_->CallJoined(CallOf('A'));
  ASSERT_EQ(conference_->UserConferenceId(), 70);
  // D has no call here; the list would visibly change if either report below consumed it.
  conference_->SetPendingNodes("AD");
  switch_log_.clear();

  // Even with Deleted=1, a report for 71 leaves conference 70 alone and is merely logged, the
  // mismatch line first.
  conference_->UserConferenceInfo(71, {5, 6}, 1);
  EXPECT_EQ(conference_->UserConferenceId(), 70);
  EXPECT_EQ(conference_->PendingNodes(), "AD");
  const Lines lines = LogLines();
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            (Lines{"OnUserConferenceInfo: UserConfID: 70(Blank) <> 71(RMT)",
                   "OnUserConferenceInfo: UserConfID=71, NodesCount=2, Nodes=5,6,, Deleted=1"}));

  conference_->UserConferenceInfo(70, {}, 1);
  // Deleting conference 70 resets the id but keeps the waiting letters, and no add request
  // follows.
  EXPECT_EQ(conference_->UserConferenceId(), -2);
  EXPECT_EQ(conference_->PendingNodes(), "AD");
  EXPECT_TRUE(switch_log_.empty());
  EXPECT_EQ(LogLines().back(),
            "OnUserConferenceInfo: UserConfID=70, NodesCount=0, Nodes=, Deleted=1");
}

TEST_F(ConferenceSwitchTest, WaitingCallsWithoutAChannelAreDroppedFromTheList) {
  AttachParty('A', {.channel = 17});
  AttachParty('C', {.channel = -1});
  conference_->CallJoined(CallOf('C'));
  // The join queued C despite its channel of -1, so the list becomes ACE. Neither C nor E yields a
  // request, but both leave the list along with A.
  conference_->SetPendingNodes(conference_->PendingNodes() + "E");  // no call under E
  conference_->UserConferenceInfo(70, {17}, 0);
  EXPECT_EQ(switch_log_, (Lines{"create 17", "add 70:17"}));
  EXPECT_EQ(conference_->PendingNodes(), "");
  EXPECT_EQ(LogLines().back(), "OnUserConferenceInfo: AddNodes from Cache: ACE -> A");
}

TEST_F(ConferenceSwitchTest, TheBaseChannelAndWhenNoConferenceIsCreated) {
  struct Case {
    const char* name;
    // -1 already means a call without a channel, so a missing call needs a value of its own.
    std::int32_t channel_a;  // 0x7fff: no call A
    std::int32_t channel_b;  // 0x7fff: no call B
    bool joined_b;           // the join names B, otherwise no call at all
    bool has_connection;
    bool create_ok;
    Lines requests;
    std::string pending;
    std::string last_message;
  };
  constexpr std::int32_t kNone = 0x7fff;
  // The last two rows share a message but differ in requests: a refused creation still shows up as
  // "create 17", while without a connection none is recorded. With no call A, B's channel 31 is
  // not taken as base.
  const Case cases[] = {
      {"A has a channel", 17, 31, true, true, true, {"create 17"}, "AB", ""},
      {"A without channel: B is the base", -1, 31, true, true, true, {"create 31"}, "AB", ""},
      {"no call named: A and B", 17, 31, false, true, true, {"create 17"}, "AB", ""},
      {"neither has a channel", -1, -1, true, true, true, {}, "", ""},
      {"no call A", kNone, 31, true, true, true, {}, "", ""},
      {"the switch refuses", 17, 31, true, true, false, {"create 17"}, "",
       "CreateUserConferenceFromBlank: BaseNode=17 = FAIL"},
      {"no connection", 17, 31, true, false, true, {}, "",
       "CreateUserConferenceFromBlank: BaseNode=17 = FAIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Must come after SetUp, which puts connection_ and create_ok_ back to their working values.
    if (!c.has_connection) connection_ = 0;
    create_ok_ = c.create_ok;
    if (c.channel_a != kNone) AttachParty('A', {.channel = c.channel_a});
    if (c.channel_b != kNone) AttachParty('B', {.channel = c.channel_b});
    EXPECT_FALSE(conference_->CallJoined(c.joined_b ? CallOf('B') : nullptr));
    EXPECT_EQ(switch_log_, c.requests);
    EXPECT_EQ(conference_->PendingNodes(), c.pending);
    // A non-empty waiting list marks the rows where creation succeeded; the id is 70 in each
    // because SetUp restarts the counter.
    EXPECT_EQ(conference_->UserConferenceId(), c.pending.empty() ? -2 : 70);
    EXPECT_EQ(conference_->GetLastMessage(), c.last_message);
  }
}

}  // namespace
}  // namespace roundup::testing
