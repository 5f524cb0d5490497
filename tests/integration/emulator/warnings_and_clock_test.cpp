// What would otherwise mislead a scenario writer is said: faults that never
// fired, blanks left behind at PT_Finalize, a scenario without stop or without
// steps, keys of an exchange description that nothing reads. And the host's
// clock stays exact over long runs.
#include <gtest/gtest.h>

#include <sstream>

#include "host/exchange_file.h"
#include "host/host_clock.h"
#include "host/scenario_player.h"
#include "host/wire_format.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

// Plays short scenarios and loads small exchange descriptions to check the exact warnings they
// give, then checks the clock's arithmetic. Play parses the text and runs it on the fixture's
// emulator, so faults and blanks a test sets up beforehand are seen by the run, and the player's
// output collects in the shared stream. The parse error is read only when parsing failed, since
// the error list is otherwise empty.
class PlayWarnings : public ProbeTest {
 protected:
  PlayOutcome Play(const std::string& text) {
    Scenario s = ParseScenario(text, "t");
    EXPECT_TRUE(s.ok()) << s.errors[0];
    ScenarioPlayer player(emu, out);
    return player.Play(s);
  }
  std::ostringstream out;
};

TEST_F(PlayWarnings, FaultsThatNeverFiredAtTheirClearAndAtTheEnd) {
  PlayOutcome o = Play(
      "fault request 0x30001 refuse\nfault clear\n"
      "fault query 20 fail 0x101 2\nfault request 0x2000D raise\nstop\n");
  // The cleared fault is reported first, at its clear. Those left at the end follow with requests
  // before queries, although the query fault was set earlier, and the query is named without its
  // failure codes.
  EXPECT_EQ(o.warnings, (std::vector<std::string>{
                            "the fault \"request 0x30001 refuse\" never fired",
                            "the fault \"request 0x2000D raise\" never fired",
                            "the fault \"query 20 fail\" never fired"}));
  EXPECT_NE(out.str().find("?? warning: the fault \"request 0x30001 refuse\" never fired"), std::string::npos);
  EXPECT_TRUE(o.ok()) << "a warning is no failure";
}

TEST_F(PlayWarnings, AFaultThatFiredIsNotReported) {
  emu.faults().OnRequest(0x2000D, Fault::kRefuse, 1);
  Record r(13);
  // This one matching request uses up the fault, so nothing remains to report.
  Forward(0x2000D, 702, &r);
  EXPECT_TRUE(emu.faults().Unfired().empty());
}

TEST_F(PlayWarnings, BlanksLeftBehindAtStopWithTheirHandles) {
  // A module handle still set when the scenario stops marks the blank as unreleased; the warning
  // pairs it with the host handle, the key in the map.
  emu.model().blanks.at(1001).module_handle = 77;
  emu.model().blanks.at(1002).module_handle = 78;
  PlayOutcome o = Play("stop\n");
  EXPECT_EQ(o.warnings, (std::vector<std::string>{"blanks left behind at PT_Finalize, never released: "
                                                  "77 (host handle 1001), 78 (host handle 1002)"}));
}

TEST_F(PlayWarnings, NoStopAndNoSteps) {
  EXPECT_EQ(Play("echo hello\n").warnings, (std::vector<std::string>{"the scenario has no \"stop\""}));
  // An empty scenario gets this single warning, without a second one about the missing stop.
  EXPECT_EQ(Play("# only a comment\n").warnings, (std::vector<std::string>{"the scenario has no steps"}));
  EXPECT_TRUE(Play("stop\n").warnings.empty());
}

TEST(ExchangeWarnings, UnknownKeysAreNamedWithTheirPlace) {
  ExchangeLoad load = ParseExchange(
      R"({"name": "x", "nmae": "y", "calls": [{"handle": 701, "colour": "red"}],
          "parameters": {"integer": {"101": 5}, "txt": {}}})",
      "t");
  ASSERT_TRUE(load.model) << load.error;
  // The misspelt key does not prevent loading. Each path names its place, with the index for array
  // elements, and the order differs from that of the text: the nested colour comes before nmae.
  EXPECT_EQ(load.warnings, (std::vector<std::string>{"exchange.calls[0].colour: unknown key, ignored",
                                                     "exchange.nmae: unknown key, ignored",
                                                     "exchange.parameters.txt: unknown key, ignored"}));
  EXPECT_TRUE(ParseExchange(DefaultExchangeText(), "built-in").warnings.empty());
}

TEST(HostClock, StaysExactOverLongRuns) {
  HostClock clock;
  const DateTime start = *ParseDateTime("2024-03-15 10:00:00");
  clock.Set(start);
  for (int i = 0; i < 100000; ++i) clock.Advance(1);
  // 100000 seconds are 27 h 46 min 40 s, which from 10:00:00 leads to 13:46:40 the next day.
  EXPECT_EQ(FormatDateTime(clock.now()), "2024-03-16 13:46:40");
  EXPECT_EQ(DecodeDateTime(clock.now()).millisecond, 0);
  clock.Set(start);
  for (int i = 0; i < 7200; ++i) clock.Advance(0.5);
  // The comparison is exact, so 7200 half-second steps must not gather rounding errors on the way
  // to 3600 seconds.
  EXPECT_EQ(clock.now(), AddSeconds(start, 3600)) << "one rounding, as one step of an hour";
}

}  // namespace
}  // namespace roundup::host::testing
