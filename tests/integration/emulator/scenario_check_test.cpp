// Scenario mistakes found before anything is played: each refused with its
// line and what is wrong, and nothing cut silently to a field's width.
#include <gtest/gtest.h>

#include <string>

#include "host/scenario.h"

namespace roundup::host::testing {
namespace {

// One row of the table below: a scenario with a single mistake, and the error that ParseScenario
// must give for it.
struct Mistake {
  const char* scenario;
  const char* error;  // the first error, in full or its beginning
};

class ScenarioMistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(ScenarioMistakes, AreRefusedWithTheirLine) {
  Scenario s = ParseScenario(GetParam().scenario, "t");
  // Fatal on purpose: errors[0] is read next, and a text that parsed could leave nothing there.
  ASSERT_FALSE(s.ok()) << GetParam().scenario;
  // The expected text sets the length compared, so a row may stop early, as "(known: " does before
  // its list. An error shorter than the expected text fails.
  EXPECT_EQ(s.errors[0].substr(0, std::string(GetParam().error).size()), GetParam().error) << s.errors[0];
  // One mistake gives one error: the good line of a two-line scenario adds none, and the bad word
  // draws no second complaint.
  EXPECT_EQ(s.errors.size(), 1u) << s.errors.back();
}

// Several numbers lie just past a limit, where cutting them to the field's width would give a
// believable value: 4294967298 is 2^32 + 2 and would become property 2, while 256 in one byte and
// handle 4294967296 in 32 bits would both become 0. In the last two rows, E9 opens a three-byte
// UTF-8 sequence that never continues, and C0 AF is an overlong form of "/", which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(
    BeforePlaying, ScenarioMistakes,
    ::testing::Values(
        // fields of a message
        Mistake{"create 1001 as order\nsend order 0x30012 nmber=8123\n",
                "line 2: message 0x30012 translate number has no field \"nmber\" to set"},
        Mistake{"send 0 0x30002 property=4294967298 data=8\n",
                "line 1: field property: 4294967298 is out of range -2147483648..2147483647"},
        Mistake{"send 0 0x30026 value=256\n", "line 1: field value: 256 is out of range 0..255"},
        Mistake{"send 0 0x30003 property=4 data=int:2147483648\n",
                "line 1: field data: \"int:2147483648\" is no 32-bit integer"},
        Mistake{"send 0 0x30003 property=13 data=money:lots\n", "line 1: field data: \"money:lots\" is no amount"},
        Mistake{"send 0 0x100000000\n", "line 1: message number 0x100000000 is out of range"},
        // handles, names and counts
        Mistake{"release 4294967296\n", "line 1: handle 4294967296 is out of range 0..4294967295"},
        Mistake{"field-text order\ncreate 1001 as order\n",
                "line 1: \"order\" is neither a blank named by an earlier \"create ... as\" nor a handle"},
        Mistake{"create 0\n", "line 1: host handle 0 is out of range"},
        Mistake{"tick 0 -1\n", "line 1: seconds -1 is out of range"},
        Mistake{"wait 1e3\n", "line 1: seconds \"1e3\" is not a number"},
        Mistake{"call-state 0 701 99999999999\n", "line 1: call state 99999999999 is out of range"},
        Mistake{"set param 1 4294967295\n", "line 1: parameter value 4294967295 is out of range"},
        Mistake{"set call 701 colour 3\n", "line 1: a call has no field \"colour\""},
        Mistake{"set blank 1001 field 2 time:yesterday\n", "line 1: field 2: \"time:yesterday\" is no date-time"},
        Mistake{"fault request 0x30001 refuse 0\n", "line 1: times 0 is out of range"},
        Mistake{"fault request 0x30001 fail 3\n", "line 1: fail is for queries"},
        Mistake{"on request 5 every release nobody\n", "line 1: \"nobody\" is neither"},
        // expectations
        Mistake{"expect answr true\n", "line 1: unknown expectation \"answr\" (known: "},
        Mistake{"expect answer yes\n", "line 1: expect answer true|false"},
        Mistake{"expect field answer ~ 3\n", "line 1: expect field NAME =|!=|contains VALUE"},
        Mistake{"expect started now\n", "line 1: expect started takes 0 words, not 1"},
        Mistake{"expect violations many\n", "line 1: count \"many\" is not a number"},
        Mistake{"expect balance 40006 sixty\n", "line 1: balance \"sixty\" is not an amount"},
        Mistake{"expect balance 0 60.00\n", "line 1: account 0 is out of range"},
        Mistake{"expect open-legs 40006\n", "line 1: expect open-legs takes 2 words, not 1"},
        Mistake{"expect leg 3 colour red\n", "line 1: a leg has state, seconds, amount"},
        Mistake{"expect leg 3 amount much\n", "line 1: amount \"much\" is not an amount"},
        Mistake{"expect members 801 1 17,x\n", "line 1: channel \"x\" is not a number"},
        // the text itself
        Mistake{"echo caf\xE9\n", "line 1: not UTF-8 text"},
        Mistake{"start\necho \"\xC0\xAF\"\n", "line 2: not UTF-8 text"}));

// The three lines fail different checks (expectation, step name, handle range), yet their errors
// must still be sorted by line.
TEST(ScenarioText, ErrorsComeInTheOrderOfTheFile) {
  Scenario s = ParseScenario("expect nothing\nfly\nrelease -1\n", "t");
  ASSERT_EQ(s.errors.size(), 3u);
  // With position 0, rfind can match only at the start, so this tests the prefix and leaves the
  // wording open.
  EXPECT_EQ(s.errors[0].rfind("line 1: ", 0), 0u);
  EXPECT_EQ(s.errors[1].rfind("line 2: ", 0), 0u);
  EXPECT_EQ(s.errors[2].rfind("line 3: ", 0), 0u);
}

// Left in place, the mark EF BB BF would stick to the first word and spoil "start". The literal
// works because "s" is no hex digit: a first word beginning with a to f would be swallowed by the
// \xBF escape.
TEST(ScenarioText, AByteOrderMarkIsSkippedAndUtf8TextIsKept) {
  Scenario s = ParseScenario("\xEF\xBB\xBFstart\necho \"Конференц-связь\"\nexpect kind-name \"Конференц-связь\"\n", "t");
  ASSERT_TRUE(s.ok()) << s.errors[0];
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].verb, "start");
  EXPECT_EQ(s.steps[1].args[0], "Конференц-связь");
}

// Two values sit on the edge of what is allowed: 0x7FFFFFFF is 2147483647, the top of property's
// range, and 0xFFFFFFFF is 4294967295, the highest handle.
TEST(ScenarioText, WordsOfOtherStepsAreLeftToThePlayer) {
  // A scenario's names only count from their create on; a name given twice
  // and handles written in hex are fine.
  Scenario s = ParseScenario(
      "create 1001 as order\ncreate 1002 as order\nsend order 0x30002 property=0x7FFFFFFF data=8\n"
      "send 0xFFFFFFFF 0x30016\nset blank 1001 field 23 money:12.5 zone -1 tariff_error last\n",
      "t");
  EXPECT_TRUE(s.ok()) << s.errors[0];
}

}  // namespace
}  // namespace roundup::host::testing
