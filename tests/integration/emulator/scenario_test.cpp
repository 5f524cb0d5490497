// The scenario format: parsing and its errors, the records "send" builds, and
// playing a scenario against the stand-in module with expectations that hold
// and fail.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/win1251.h"
#include "host/exchange_file.h"
#include "host/scenario.h"
#include "host/scenario_player.h"
#include "host/wire_format.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

// A quote may open in the middle of a word, and "#" ends the words of a line. The raw strings pass
// backslash and letter as two characters, so SplitWords itself turns them into a quote and a
// newline. The second call leaves no word of the first in the vector.
TEST(Scenario, WordsQuotesAndComments) {
  std::vector<std::string> w;
  ASSERT_TRUE(SplitWords(R"(send order 0x30012 number="8 123" # a comment)", w));
  EXPECT_EQ(w, (std::vector<std::string>{"send", "order", "0x30012", "number=8 123"}));
  ASSERT_TRUE(SplitWords(R"(echo "say \"hi\"\n")", w));
  EXPECT_EQ(w, (std::vector<std::string>{"echo", "say \"hi\"\n"}));
  EXPECT_FALSE(SplitWords(R"(echo "open)", w));
}

TEST(Scenario, BadLinesAreAllReportedBeforeAnythingIsPlayed) {
  Scenario s = ParseScenario("start\nfly away\ncreate 5 as\nattach x A\necho \"open\nstop\n", "t");
  EXPECT_EQ(s.errors, (std::vector<std::string>{
                          "line 2: unknown step \"fly\"",
                          "line 3: create HOST-HANDLE [as NAME]",
                          "line 4: \"attach\" takes 3 arguments, not 2",
                          "line 5: unterminated quote"}));
  EXPECT_EQ(s.steps.size(), 2u);
}

TEST(Scenario, TheBuiltInScenarioAndTheShippedOnesParse) {
  EXPECT_TRUE(ParseScenario(DefaultScenarioText(), "built-in").ok());
  for (const char* name : {"conference_order.txt", "host_faults.txt", "host_reentry.txt"}) {
    std::ifstream in(std::string(ROUNDUP_SOURCE_DIR "/scenarios/") + name);
    // Without this check a missing file would be read as empty text and blamed on the parser, or
    // pass.
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    Scenario s = ParseScenario(text.str(), name);
    EXPECT_TRUE(s.ok()) << name << ": " << (s.errors.empty() ? "" : s.errors[0]);
  }
}

TEST(Scenario, SendBuildsTheRecordFromTheLayout) {
  Emulator emu(DefaultExchange());
  std::ostringstream out;
  ScenarioPlayer player(emu, out);
  bool none = false;
  std::string error;
  auto translate = player.BuildMessage(0x30012, {"number=8123"}, &none, &error);
  ASSERT_TRUE(translate) << error;
  EXPECT_EQ(translate->size(), 204u);
  // The number is stored as its length in byte 9, here 4, with the characters from byte 10.
  EXPECT_EQ(U8(*translate, 9), 4);
  EXPECT_EQ(Text(*translate, 10, 4), "8123");

  // Only the first "=" parts name from value, so stored-data is "1=4711". The record holds its
  // length, 6, at offset 25 and its position, 37, at offset 29.
  auto create = player.BuildMessage(2, {"host-handle=1001", "key-high=3", "stored-data=1=4711"},
                                    &none, &error);
  ASSERT_TRUE(create) << error;
  EXPECT_EQ(I32(*create, 9), 1001);
  EXPECT_EQ(I32(*create, 21), 3);
  EXPECT_EQ(I32(*create, 25), 6);
  EXPECT_EQ(I32(*create, 29), 37);
  EXPECT_EQ(Text(*create, 37, 7), "1=4711");

  auto text = player.BuildMessage(0x30001, {"field-text=100"}, &none, &error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->size(), 113u);
  EXPECT_EQ(I32(*text, 9), 100);

  // An explicit size replaces the one at offset 0, so a scenario can send a record that misstates
  // its length: it says 5, yet byte 9 holds the letter.
  auto lying = player.BuildMessage(0x30010, {"party-letter=B", "size=5"}, &none, &error);
  ASSERT_TRUE(lying);
  EXPECT_EQ(I32(*lying, 0), 5);
  EXPECT_EQ(U8(*lying, 9), 'B');

  EXPECT_FALSE(player.BuildMessage(0x30010, {"answer=1"}, &none, &error));
  EXPECT_NE(error.find("no field \"answer\" to set"), std::string::npos) << error;
  player.BuildMessage(0x30014, {"norecord"}, &none, &error);
  EXPECT_TRUE(none);
}

// The emulator and the output outlive a single Play, so a second play in one test starts from the
// exchange the first left and appends to the same text.
class ScenarioPlay : public ProbeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu.Load(ROUNDUP_PROBE_PATH)) << emu.error();
  }
  PlayOutcome Play(const std::string& text) {
    Scenario s = ParseScenario(text, "test");
    // ASSERT cannot be used in a function that returns a value. The message is evaluated only on
    // failure, so a good parse never reads errors[0].
    EXPECT_TRUE(s.ok()) << s.errors[0];
    ScenarioPlayer player(emu, out);
    return player.Play(s);
  }
  std::ostringstream out;
};

TEST_F(ScenarioPlay, ExpectationsHoldOrFailOneByOne) {
  PlayOutcome o = Play(
      "start\nexpect started\nexpect kind-code 14\nexpect kind-name \"Проба\"\n"
      "send 0 6\nexpect answer true\nexpect field answer = -1\n"
      "send 0 0x3002A kind=0\nexpect answer false\nexpect result 3\n"
      "expect violations 0\nstop\nexpect answer true\n");
  EXPECT_EQ(o.expectations, 9);
  EXPECT_EQ(o.failed, 0) << out.str();
  EXPECT_TRUE(o.ok());

  // A failed expectation does not end the play, so both wrong lines are counted.
  PlayOutcome failing = Play("start\nexpect kind-code 15\nexpect answer false\nstop\n");
  EXPECT_EQ(failing.failed, 2) << out.str();
  EXPECT_NE(out.str().find("EXPECTATION FAILED (line 2): kind-code 15"), std::string::npos);
}

TEST_F(ScenarioPlay, HostEventsChangeTheExchange) {
  PlayOutcome o = Play(
      "start\nset call 702 state 7 number 88431234567\nset param 101 45\n"
      "fault request 0x30001 refuse 1\nwait 90\nstop\n");
  ASSERT_TRUE(o.ok()) << out.str();
  // The model is read after the stop: what the steps set must outlast the module's run.
  EXPECT_EQ(emu.model().calls.at(702).state, 7);
  EXPECT_EQ(emu.model().calls.at(702).number, "88431234567");
  EXPECT_EQ(emu.model().integer_parameters.at(101), 45);
  EXPECT_EQ(emu.clock().now(), *ParseDateTime("2024-03-15 10:01:30"));
}

TEST_F(ScenarioPlay, ExpectationsOnTheMoneyAndTheSwitchsConference) {
  LegService leg;
  leg.id = 5;
  leg.account = 40006;
  leg.number = "88122345678";
  leg.state = 2;
  leg.seconds = 61;
  leg.amount = 200000;
  // The map takes a copy, so the same variable can be altered for service 6, which differs only in
  // id and state.
  emu.model().tariff.services[5] = leg;
  leg.id = 6;
  leg.state = 4;
  emu.model().tariff.services[6] = leg;
  UserConference conference;
  conference.id = 1;
  conference.channels = {12, 21};
  emu.model().connections.at(801).conferences.push_back(conference);
  conference.id = 2;
  conference.deleted = true;
  emu.model().connections.at(801).conferences.push_back(conference);

  PlayOutcome o = Play(
      "start\nexpect balance 40006 60\nexpect open-legs 40006 1\nexpect open-legs 40007 0\n"
      "expect leg 5 amount 20.00\nexpect leg 5 seconds 61\nexpect leg 6 state 4\n"
      "expect members 801 1 12,21\nexpect members 801 2 deleted\nexpect members 801 3 none\n"
      "expect balance 40006 59.99\nexpect members 801 1 12\nstop\n");
  EXPECT_EQ(o.expectations, 11);
  EXPECT_EQ(o.failed, 2) << out.str();
  EXPECT_NE(out.str().find("EXPECTATION FAILED (line 11): expect balance 40006 59.99 (got 60.0000)"),
            std::string::npos) << out.str();
  EXPECT_NE(out.str().find("EXPECTATION FAILED (line 12): expect members 801 1 12 (got 12,21)"),
            std::string::npos);
}

TEST_F(ScenarioPlay, AStepThatCannotBeCarriedOutStopsThePlay) {
  PlayOutcome o = Play("start\nset blank 9999 zone 1\nexpect answer true\n");
  EXPECT_TRUE(o.aborted);
  EXPECT_EQ(o.expectations, 0);
  EXPECT_NE(o.abort_reason.find("line 2: no blank with host handle 9999"), std::string::npos) << o.abort_reason;
  EXPECT_FALSE(emu.started()) << "the player stops a module it leaves behind";
}

}  // namespace
}  // namespace roundup::host::testing
