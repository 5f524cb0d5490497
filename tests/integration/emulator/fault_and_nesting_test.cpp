// Faults on demand and messages sent to the module while a request is
// outstanding, both through the stand-in module and the real callback.
#include <sstream>

#include "base/win1251.h"
#include "host/scenario.h"
#include "host/scenario_player.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

// The record's own 12345 at offset 9 shows what a refusal leaves behind. Forward copies the record
// back even when the answer is false, so a host that wrote before refusing would be caught here.
TEST_F(ProbeTest, RefusedRequestLeavesTheRecordAndCountsDown) {
  emu.faults().OnRequest(0x30001, Fault::kRefuse, 1);
  Record r(13);
  r.SetI32(9, 12345);
  Forwarded f = Forward(0x30001, 1001, &r);
  EXPECT_FALSE(f.answer);
  EXPECT_EQ(I32(r, 9), 12345);
  // Must be read before the second Forward, which becomes the new back() of the request list.
  EXPECT_EQ(emu.requests().back().fault, Fault::kRefuse);
  EXPECT_TRUE(Forward(0x30001, 1001, &r).answer) << "the fault was for one request";
  EXPECT_EQ(I32(r, 9), 4711);
}

TEST_F(ProbeTest, RaisedRequestUnwindsIntoTheModuleAndTheHostStaysUsable) {
  emu.faults().OnRequest(0x2000D, Fault::kRaise);
  Record r(13);
  Forwarded f = Forward(0x2000D, 702, &r);
  EXPECT_FALSE(f.answer);
  EXPECT_EQ(f.code, probe::kRaised) << "the module's own catch saw the exception";
  ASSERT_EQ(emu.requests().size(), 1u);
  EXPECT_EQ(emu.requests().back().fault, Fault::kRaise);
  EXPECT_TRUE(emu.requests().back().finished);
  // The fault was set without a count, so it is cleared before the same request is expected to
  // succeed.
  emu.faults().Clear();
  EXPECT_TRUE(Forward(0x2000D, 702, &r).answer);
  EXPECT_EQ(I32(r, 9), 21);
}

// One setting has to reach a request without a handle, a request on a call and a query, which
// travels in its 0x50001 envelope.
TEST_F(ProbeTest, EveryRequestCanBeRefused) {
  emu.faults().OnEveryRequest(Fault::kRefuse);
  Record r(13);
  EXPECT_FALSE(Forward(3, 0, &r).answer);
  EXPECT_FALSE(Forward(0x20003, 701, &r).answer);
  Record q = NewQuery(302, 4601);
  EXPECT_FALSE(Ask(q).answer);
}

// Query faults are chosen by the query's code, not by the number of the envelope that all queries
// share. The three parts differ in where the failure shows: a false answer, fields inside an
// answered query, and an exception.
TEST_F(ProbeTest, QueryFaults) {
  Record refused = NewQuery(21, 109, 1001, 0);
  emu.faults().OnQuery(21, Fault::kRefuse, 1);
  EXPECT_FALSE(Ask(refused).answer);
  EXPECT_EQ(emu.Queries(21).back()->fault, Fault::kRefuse);

  Record failed = NewQuery(302, 4601);
  failed.SetI32(48, 100).SetI32(52, 56);
  // Here the callback answers true and only the query reports the failure, as 0x03000104 at 24 and
  // 1 at 28. NewQuery put 1 and 3 there, so both values must come from the host. The 100 at 48 is
  // the capacity sent in; a served query would replace it with 3.
  emu.faults().OnQuery(302, Fault::kFailQuery, 1, 0x03000104, 1);
  ASSERT_TRUE(Ask(failed).answer);
  EXPECT_EQ(I32(failed, 24), 0x03000104);
  EXPECT_EQ(I32(failed, 28), 1);
  EXPECT_EQ(I32(failed, 48), 100) << "a failed query answers nothing else";

  emu.faults().OnQuery(302, Fault::kRaise, 1);
  Record raised = NewQuery(302, 4601);
  EXPECT_EQ(Ask(raised).code, probe::kRaised);
}

TEST_F(ProbeTest, ProtocolAbusesOnDemand) {
  emu.faults().unterminated_texts = true;
  Record text(146);
  text.SetI32(9, 128);
  ASSERT_TRUE(Forward(0x2000E, 702, &text).answer);
  // The capacity of 128 covers offsets 13 to 140. All of them must be non-zero, which leaves no
  // terminator inside the capacity, while 141 is the first byte the host may not touch.
  for (std::size_t i = 13; i < 13 + 128; ++i) ASSERT_NE(U8(text, i), 0) << "byte " << i;
  EXPECT_EQ(U8(text, 141), 0) << "the byte past the capacity is the module's";

  emu.faults().excess_entries = true;
  Record cur = NewQuery(302, 4601);
  cur.SetI32(48, 100).SetI32(52, 56);
  ASSERT_TRUE(Ask(cur).answer);
  // The record has room for 101 entries: 56 + 101 * 45 = 4601. A count above 101 therefore points
  // past its end. The fourth entry would start at 56 + 3 * 45 = 191, where zero shows that the
  // surplus is only claimed.
  EXPECT_GT(I32(cur, 48), 101) << "more entries than the record holds";
  EXPECT_EQ(I32(cur, 56 + 3 * 45), 0) << "but only three were written";

  // Switched on last because Ask expects the count at 9 to equal the query's size, and the
  // currency query above goes through Ask. For the same reason this part builds the envelope by
  // hand and calls Forward.
  emu.faults().oversized_copy_back = true;
  Record q = NewQuery(303, 226);
  Record envelope(q.size() + 14);
  envelope.SetI32(9, static_cast<std::int32_t>(q.size()));
  envelope.view().PutBytes(13, q.bytes().data(), q.size());
  Forward(0x50001, 0, &envelope);
  EXPECT_GT(I32(envelope, 9), static_cast<std::int32_t>(q.size()));
}

// Unlike Fault::kRaise, an exception from a test's handler must not reach the module. The module
// sees a plain refusal, so the code is not kRaised, and the exception's text is kept as a
// violation.
TEST_F(ProbeTest, AFailingHandlerIsKeptFromTheModule) {
  emu.OnRequest(0x30001, [](RequestContext&) -> std::optional<bool> {
    throw std::runtime_error("broken hook");
  });
  Record r(13);
  Forwarded f = Forward(0x30001, 1001, &r);
  EXPECT_FALSE(f.answer);
  EXPECT_NE(f.code, probe::kRaised);
  ASSERT_EQ(emu.violations().size(), 1u);
  EXPECT_NE(emu.violations()[0].find("broken hook"), std::string::npos);
}

TEST_F(ProbeTest, AHandlerSendsMessagesWhileTheRequestIsOutstanding) {
  std::int32_t nested_depth = 0;
  emu.OnRequest(11, [&](RequestContext& c) -> std::optional<bool> {
    Record depth(13);
    EXPECT_TRUE(c.host.Send(0, probe::kDepth, depth).ok());
    nested_depth = I32(depth, 9);
    // Returning a value answers the request from the handler itself.
    return true;
  });
  DepthLog log;
  emu.SetTrace(&log);
  Record print(17);
  print.SetI32(9, 1).SetI32(13, 2400);
  EXPECT_TRUE(Forward(11, 1001, &print).answer);
  // The log is a local while the emulator belongs to the fixture, so the sink is detached before
  // the log goes away.
  emu.SetTrace(nullptr);
  EXPECT_EQ(nested_depth, 2) << "the module saw the message inside its own";
  EXPECT_EQ(log.lines, (std::vector<std::string>{"0 message " + std::to_string(probe::kForward),
                                                 "1 request 11",
                                                 "1 message " + std::to_string(probe::kDepth)}));
}

// The nesting depth the stand-in reports for a message the host sends from
// inside a request; 0 when the rule did not fire.
ReentryRule SendDepth(std::uint32_t request, int nth, int* depth,
                      std::optional<std::int32_t> query = std::nullopt) {
  return ReentryRule{request, query, nth, "depth",
                     [depth](Emulator& e, const RequestContext&) {
                       Record d(13);
                       e.Send(0, probe::kDepth, d);
                       *depth = I32(d, 9);
                     }};
}

TEST_F(ProbeTest, AReentryRuleFiresInsideItsOccurrenceOfTheRequest) {
  struct Case {
    const char* what;
    int nth;
    std::vector<int> depths;  // of three requests in a row
  };
  for (const Case& c : {Case{"the next one", 1, {2, 0, 0}}, Case{"the second", 2, {0, 2, 0}},
                        Case{"every one", 0, {2, 2, 2}}}) {
    SCOPED_TRACE(c.what);
    // Without this the rule of the previous case would stay and fire beside the new one.
    emu.reentries().Clear();
    int depth = 0;
    emu.Reenter(SendDepth(0x2000D, c.nth, &depth));
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) {
      // Reset for each request, so that a 0 means the rule did not fire this time and not that an
      // old depth was kept.
      depth = 0;
      Record r(13);
      EXPECT_TRUE(Forward(0x2000D, 702, &r).answer);
      EXPECT_EQ(I32(r, 9), 21) << "the request is answered after the nested message";
      got.push_back(depth);
    }
    EXPECT_EQ(got, c.depths);
  }
  int depth = 0;
  // Both queries arrive as request 0x50001. Query 21 comes first and neither fires the rule nor
  // uses up its one occurrence, so query 71 still counts as the first.
  emu.Reenter(SendDepth(0x50001, 1, &depth, 71));
  Record account = NewQuery(21, 109, 1001, 0);
  Ask(account);
  EXPECT_EQ(depth, 0) << "a query rule waits for its code";
  Record longest = NewQuery(71, 1174, 1001, 0);
  Ask(longest);
  EXPECT_EQ(depth, 2);
}

// Object messages 1 as the host sends them, by handle.
struct Releases : TraceSink {
  std::vector<std::uintptr_t> handles;
  void MessageSent(const MessageTrace& m) override {
    if (m.number == 1) handles.push_back(m.handle);
  }
  void MessageAnswered(const MessageTrace&) override {}
  void RequestReceived(const RequestEvent&) override {}
  void RequestAnswered(const RequestEvent&) override {}
  void Note(int, const std::string&) override {}
};

TEST_F(ProbeTest, ScenarioRulesReleaseTheObjectARequestNames) {
  // The blank gets a module handle different from its host handle 1001, so that the log shows
  // which of the two "this" becomes.
  emu.model().blanks.at(1001).module_handle = 77;
  std::ostringstream out;
  ScenarioPlayer player(emu, out);
  Scenario s = ParseScenario(
      "on request 0x2000D release this\n"
      "on request 0x3001A 2 release this\n"
      "on query 21 every release 4711\n",
      "re-entry");
  ASSERT_TRUE(s.ok()) << s.errors[0];
  ASSERT_TRUE(player.Play(s).ok()) << out.str();
  Releases log;
  emu.SetTrace(&log);
  struct Case {
    std::uint32_t request;
    std::uint32_t handle;
  };
  // Each request is sent twice to show the count: the rule without a number fires on the first
  // only, the one with 2 on the second only, and "every" on both queries below.
  for (Case c : {Case{0x2000D, 702}, Case{0x2000D, 702}, Case{0x3001A, 1001},
                 Case{0x3001A, 1001}}) {
    Record r(13);
    Forward(c.request, c.handle, &r);
  }
  for (int i = 0; i < 2; ++i) {
    Record q = NewQuery(21, 109, 1001, 0);
    Ask(q);
  }
  emu.SetTrace(nullptr);
  EXPECT_EQ(log.handles, (std::vector<std::uintptr_t>{702, 77, 4711, 4711}))
      << "a call by its own handle, a blank by the module's";
}

TEST(ReentryScenario, BadRulesAreRefusedBeforePlayingAndStopAPlayThatGetsThem) {
  for (const char* line : {"on request 5 jump order", "on request 5 0 release order",
                           "on request 5 release", "on request 5 release order now",
                           "on query 21 send order 0x30010 answer=1", "on clear now",
                           "on request x release this"}) {
    SCOPED_TRACE(line);
    Emulator emu(DefaultExchange());
    std::ostringstream out;
    ScenarioPlayer player(emu, out);
    Scenario s = ParseScenario(std::string("create 1001 as order\n") + line + "\n", "bad");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].rfind("line 2: ", 0), 0u) << s.errors[0];
    // The player refuses them too, for steps built without the parser.
    ScenarioStep bad{2, "on", {}};
    ASSERT_TRUE(SplitWords(line, bad.args));
    // The step holds its verb apart from its arguments, so "on clear now" becomes the verb "on"
    // with "clear" and "now".
    bad.args.erase(bad.args.begin());
    s.steps.push_back(bad);
    // With the parser's errors gone, the outcome rests on the step just added.
    s.errors.clear();
    PlayOutcome o = player.Play(s);
    EXPECT_TRUE(o.aborted);
    EXPECT_NE(o.abort_reason.find("line 2"), std::string::npos) << o.abort_reason;
    EXPECT_TRUE(emu.reentries().empty());
  }
}

TEST_F(ProbeTest, ThePrintEngineAsksTheModuleForMacros) {
  // Inside print request 8 the engine asks the form's macro list (object
  // message 5) and then each macro's typed value (object message 3).
  Record print(17);
  print.SetI32(9, 77).SetI32(13, 2400);
  EXPECT_TRUE(Forward(8, 1001, &print).answer);
  ASSERT_EQ(emu.model().prints.size(), 1u);
  const PrintJob& job = emu.model().prints[0];
  EXPECT_EQ(job.form_id, 2400);
  EXPECT_EQ(job.blank, 77u);
  ASSERT_EQ(job.macros.size(), 2u);
  EXPECT_EQ(job.macros[0].name, "NORDER");
  EXPECT_EQ(job.macros[0].value, "integer 42");
  EXPECT_EQ(job.macros[1].name, "STATUS");
  EXPECT_EQ(job.macros[1].value, "text \"OK\"");
}

}  // namespace
}  // namespace roundup::host::testing
