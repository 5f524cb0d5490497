// roundup-host's command line: results on stdout, errors and warnings on
// stderr, and the documented exit codes (2 for any mistake found before
// playing, with nothing played).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_host.h"

namespace roundup::host::testing {
namespace {

// Runs the built roundup-host as a process of its own and compares its exit code, stdout and
// stderr with what is expected. Each row of the table carries the arguments, the scenario for
// standard input and the texts to look for, and one parameterised test plays the rows. Two tests
// stand outside the table: one passes a changed exchange file by option, the other names no
// scenario at all.
struct Case {
  const char* name;
  const char* args;
  const char* scenario;  // on standard input
  int exit_code;
  const char* on_stderr;  // "" when stderr must stay empty
  const char* on_stdout;  // "" when nothing may be played
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, ExitCodeAndOutputs) {
  const Case& c = GetParam();
  HostRun run = RunHost(c.args, c.scenario);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.err << run.out;
  // A wanted text need only occur somewhere in the output, whereas an empty one demands that
  // nothing at all was written.
  if (*c.on_stderr) EXPECT_NE(run.err.find(c.on_stderr), std::string::npos) << run.err;
  else EXPECT_EQ(run.err, "");
  if (*c.on_stdout) EXPECT_NE(run.out.find(c.on_stdout), std::string::npos) << run.out;
  else EXPECT_EQ(run.out, "");
}

// A row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores. Exit code 1 stands for a failed expectation and 3 for a module that
// cannot be loaded. Warnings leave the code at 0 and appear twice: on stderr, and on stdout after
// two question marks.
INSTANTIATE_TEST_SUITE_P(
    Runs, CommandLine,
    ::testing::Values(
        Case{"stdin", "-", "start\nexpect started\nstop\n", 0, "", "== scenario standard input"},
        Case{"byte_order_mark", "-", "\xEF\xBB\xBFstart\nstop\n", 0, "", "<- PT_Finalize true"},
        Case{"failed_expectation", "-", "start\nexpect kind-code 15\nstop\n", 1, "",
             "EXPECTATION FAILED (line 2)"},
        Case{"out_of_range", "-", "start\nsend 0 0x30002 property=99999999999 data=8\nstop\n", 2,
             "standard input: line 2: field property: 99999999999 is out of range", ""},
        Case{"not_utf8", "-", "start\necho \xFF\nstop\n", 2, "standard input: line 2: not UTF-8 text", ""},
        Case{"folder", "/", "", 2, "/ is a folder, not a scenario file", ""},
        Case{"unknown_option", "--frobnicate", "", 2, "unknown option --frobnicate", ""},
        Case{"timeline_folder", "--timeline /no-such-folder/t.svg", "", 2, "does not exist", ""},
        Case{"timeline_kind", "--timeline t.txt", "", 2, "ends in .svg or .png", ""},
        Case{"describe", "--describe 'set property'", "", 0, "", "message 0x30003 set property"},
        Case{"describe_unknown", "--describe fly", "", 2, "no message of the interface is called fly", ""},
        Case{"help", "--help", "", 0, "", "<= request"},
        Case{"module_missing", "--module /no-such-folder/mp_Roundup.so -", "start\nstop\n", 3, "",
             "!! cannot load the module"},
        Case{"empty", "-", "# nothing\n", 0, "warning: the scenario has no steps", "?? warning: the scenario has no steps"},
        Case{"no_stop", "-", "start\n", 0, "warning: the scenario has no \"stop\"", "## stop (the scenario ended"},
        Case{"blank_left", "-", "start\ncreate 1001 as order\nstop\n", 0,
             "warning: blanks left behind at PT_Finalize, never released: ", "?? warning: blanks left behind"},
        Case{"fault_unfired", "-", "start\nfault request 0x10005 refuse\nstop\n", 0,
             "warning: the fault \"request 0x10005 refuse\" never fired", "?? warning: the fault"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(CommandLineExchange, UnknownKeysAreWarnedAboutAndTheScenarioPlays) {
  namespace fs = std::filesystem;
  // The process id keeps test programs that run at the same time from sharing the file.
  const fs::path file = fs::temp_directory_path() / ("roundup-exchange-" + std::to_string(::getpid()) + ".json");
  std::string text = Slurp(ROUNDUP_SOURCE_DIR "/host/data/default_exchange.json");
  // The extra key goes right behind the opening brace, and its trailing comma joins it to the keys
  // that follow.
  text.insert(text.find('{') + 1, "\"clok\": \"2024-01-01 00:00:00\",");
  WriteFile(file, text);
  // The path is quoted because the arguments pass through a shell; the final dash takes the
  // scenario from standard input.
  HostRun run = RunHost("--exchange '" + file.string() + "' -", "start\nstop\n");
  fs::remove(file);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("warning: exchange.clok: unknown key, ignored"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("?? warning: exchange.clok: unknown key, ignored"), std::string::npos);
}

TEST(CommandLineBuiltIn, PlaysCleanlyWithoutWarnings) {
  // No dash is given, so the built-in scenario plays and standard input stays empty.
  HostRun run = RunHost("--brief");
  EXPECT_EQ(run.exit_code, 0);
  // RunHost sends stderr to a file, so the program is not writing to a terminal.
  EXPECT_EQ(run.err, "") << "no warning, no progress off a terminal";
}

}  // namespace
}  // namespace roundup::host::testing
