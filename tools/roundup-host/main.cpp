// roundup-host: the command-line workstation. Loads mp_Roundup as the
// workstation does, plays a scenario against the emulated exchange and prints
// a transcript; its exit status says whether every expectation held.
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/message_description.h"
#include "roundup_version.h"
#include "host/module_clock.h"
#include "host/scenario.h"
#include "host/scenario_player.h"
#include "host/snapshot_folder.h"
#include "host/money_summary.h"
#include "host/timeline.h"
#include "host/transcript.h"
#include "host/wire_format.h"

namespace {

using namespace roundup::host;

// Runs one scenario against the module and turns the result into an exit status. Run reads the
// options, loads the exchange, may restart the process under a faked clock, and only then reads
// the scenario, loads the module and plays. Whatever can be refused beforehand is refused before
// the module is loaded, with status 2. The Emulator holds the exchange model and the clock; the
// transcript, the player, the snapshots and the timeline all work from it during the play. main
// removes the clock file once Run has returned.
constexpr int kExitOk = 0;
constexpr int kExitExpectation = 1;
constexpr int kExitUsage = 2;
constexpr int kExitModule = 3;

// Printed by --help, followed by the scenario help. The options and the exit statuses are written
// out by hand here, so a change in Run or in the constants above has to be repeated in this text.
constexpr const char* kUsage = R"(Usage: roundup-host [OPTIONS] [SCENARIO-FILE | -]

Loads the plug-in module as the operator workstation does (the three exports
and the host callback, nothing else), plays a scenario against an emulated
exchange and prints a transcript in which every message and every request is
decoded field by field. Without a scenario file it plays the built-in
conference-call scenario; "-" reads the scenario from standard input.
The transcript goes to standard output; errors, warnings and progress to
standard error.

Options
  --module PATH        the module to load (default: mp_Roundup.so beside this
                       program, else the installed one)
  --exchange FILE      the exchange description, JSON (default: the built-in one,
                       host/data/default_exchange.json of the source tree)
  --brief              the story only: no record fields, and a host request only
                       when the host has something to say of its answer
  --real-clock         leave the module on the real clock (no faketime)
  --snapshot DIR       pictures of the module's windows: after each step that
                       changed a window, DIR/NNN-<step>.png (NNN the step's number)
  --timeline FILE      a picture of the parties over the host's time, one lane
                       per party (attached, answered, joined, released, money)
                       and the payer's balance; FILE ends in .svg or .png
  --describe MESSAGE   the fields of a message's record (a number or a name,
                       e.g. 0x30003 or "set property") and exit
  --print-scenario     print the built-in scenario and exit
  --print-exchange     print the built-in exchange description and exit
  --version            print the version and exit
  --help               this text

Exit status
  0  every expectation held
  1  an expectation failed
  2  bad command line, scenario or exchange file (found before anything is played)
  3  the module could not be loaded or started, or a step could not be carried out

Reading a transcript
  ## STEP          a scenario step; "# TEXT" is an echo
  -> message       the host calls PT_ProcessMessage (number, name, handle,
                   record size), then the fields the host filled
  <- true|false    the module's answer and result code, then the fields it filled
  <= request       the module calls the host back (request number and name),
                   with the fields the module filled
  => true|false    the host's answer to that request, then the fields it filled
  indentation      an exchange nested inside a request (re-entry)
  ok: / EXPECTATION FAILED (line N):   an expectation and whether it held
  ?? warning: ...  something that would otherwise mislead (also on stderr)
  !! ...           the play could not go on
)";

// Cuts the program's own path at its last separator. When the path cannot be had, exe stays empty,
// no separator is found and the answer is ".", the current folder.
std::string ExecutableFolder() {
#ifdef _WIN32
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  // A path that does not fit is cut and reported with n equal to the buffer size, so only a
  // smaller n is a whole path.
  std::string exe = n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
  auto slash = exe.find_last_of("\\/");
#else
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink writes no terminating zero, so the string has to be built from the length it
  // returned.
  std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  auto slash = exe.rfind('/');
#endif
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

// The module beside this program (a build folder), else where an install puts
// it relative to this program's folder.
std::string DefaultModule() {
#ifdef _WIN32
  const char* file = "mp_Roundup.dll";
#else
  const char* file = "mp_Roundup.so";
#endif
  const std::string folder = ExecutableFolder();
  const std::string beside = folder + "/" + file;
#ifdef ROUNDUP_HOST_INSTALLED_MODULE_DIR
  // With an error code the exists calls do not throw; a path that cannot be examined counts as not
  // there.
  std::error_code ec;
  const std::string installed = folder + "/" ROUNDUP_HOST_INSTALLED_MODULE_DIR "/" + file;
  // The installed module is taken only if it exists and the one beside the program does not. With
  // neither present the path beside the program is returned, and that is the path the later load
  // error is about.
  if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) return installed;
#endif
  return beside;
}

// The scenario text from a file, or from standard input for "-".
bool ReadScenario(const std::string& path, std::string* text, std::string* error) {
  if (path == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    *text = s.str();
    return true;
  }
  std::error_code ec;
  // On Linux a folder can be opened as a stream and then gives no text, which would pass for an
  // empty scenario. Hence the test before opening.
  if (std::filesystem::is_directory(path, ec)) {
    *error = path + " is a folder, not a scenario file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// Progress of long tick steps, on a terminal only: a transcript piped to a file
// stays clean and the terminal shows that the run goes on.
void ShowProgress(int done, int total) {
  // Kept between calls so that a line is written only when the percentage changes. It goes back to
  // -1 at the end of a step, ready for the next long one.
  static int last_shown = -1;
  // Short steps show nothing. The test also keeps a total of zero away from the division below.
  if (total < 1000) return;
  // The product is formed in 64 bits because done * 100 leaves the range of a 32-bit int above 21
  // million seconds. The result rounds down: 35 of 3600 is 0 %, 36 is 1 %.
  const int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
  if (percent == last_shown && done != total) return;
  last_shown = done == total ? -1 : percent;
  // The carriage return lets each report overwrite the one before; only the last ends the line.
  std::fprintf(stderr, "\rroundup-host: tick %d of %d s (%d%%)%s", done, total, percent,
               done == total ? "\n" : "");
  std::fflush(stderr);
}

// Asks about standard error, not standard output, because the progress is written there: it still
// shows when the transcript goes to a file.
bool StderrIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

// Returns the exit status instead of leaving the program, apart from an option without its value,
// so that main can clean up afterwards. Its locals are used by reference in the player's callbacks
// and therefore have to live until the play is over.
int Run(int argc, char** argv) {
  std::string module_path = DefaultModule();
  std::string exchange_path;
  std::string scenario_path;
  bool brief = false;
  bool real_clock = false;
  std::string snapshot_dir;
  std::string timeline_path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i on, so the loop does not see it again. Whatever follows
    // is taken, even if it starts with a dash.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "roundup-host: " << arg << " needs a value\n";
        std::exit(kExitUsage);
      }
      return argv[++i];
    };
    // Options that only print return at once, so arguments after them are not looked at:
    // "--version --bogus" prints the version, while "--bogus --version" is an error.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << "\n" << ScenarioHelp();
      return kExitOk;
    } else if (arg == "--version") {
      std::cout << "roundup-host " << ROUNDUP_VERSION << "\n";
      return kExitOk;
    } else if (arg == "--print-scenario") {
      std::cout << DefaultScenarioText();
      return kExitOk;
    } else if (arg == "--print-exchange") {
      std::cout << DefaultExchangeText();
      return kExitOk;
    } else if (arg == "--module") {
      module_path = value();
    } else if (arg == "--exchange") {
      exchange_path = value();
    } else if (arg == "--brief") {
      brief = true;
    } else if (arg == "--real-clock") {
      real_clock = true;
    } else if (arg == "--snapshot") {
      snapshot_dir = value();
    } else if (arg == "--timeline") {
      timeline_path = value();
    } else if (arg == "--describe") {
      std::string message = value();
      auto text = DescribeMessage(message);
      if (!text) {
        std::cerr << "roundup-host: no message of the interface is called " << message << "\n";
        return kExitUsage;
      }
      std::cout << *text;
      return kExitOk;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A single "-" does not come here, since the size must be above 1; it goes on as the
      // scenario name for standard input.
      std::cerr << "roundup-host: unknown option " << arg << " (see --help)\n";
      return kExitUsage;
    } else if (scenario_path.empty()) {
      scenario_path = arg;
    } else {
      std::cerr << "roundup-host: one scenario at a time\n";
      return kExitUsage;
    }
  }

  ExchangeLoad exchange = exchange_path.empty()
                              ? ParseExchange(DefaultExchangeText(), "built-in exchange")
                              : LoadExchangeFile(exchange_path);
  // The model is missing when the description could not be used. Warnings do not stop the run;
  // they are held back until after the restart, so they appear once.
  if (!exchange.model) {
    std::cerr << "roundup-host: " << exchange.error << "\n";
    return kExitUsage;
  }
  // The restart under faketime comes before the scenario is read: standard
  // input can be read only once, by the process that plays it.
  Emulator emulator(std::move(*exchange.model));
  // Why the module stays on the real clock. It is printed in the heading only when the faked clock
  // is not active.
  std::string clock_note;
  if (!real_clock) {
    // The faked clock starts at the emulator's present time, so the emulator has to exist by now.
    // If the restart succeeds, this call does not return and the new process runs through
    // everything above again.
    roundup::host::RestartUnderFakedClock(argv, emulator.clock().now(), &clock_note);
  } else {
    clock_note = "--real-clock";
  }
  // Connected before the module is loaded and played, so that each later move of the emulator's
  // clock also reaches the module's clock.
  if (roundup::host::FakedClockActive())
    emulator.clock().OnChange([](roundup::DateTime t) { roundup::host::SetFakedTime(t); });
  std::string scenario_text;
  std::string scenario_name = "built-in conference order";
  if (scenario_path.empty()) {
    scenario_text = DefaultScenarioText();
  } else {
    std::string error;
    if (!ReadScenario(scenario_path, &scenario_text, &error)) {
      std::cerr << "roundup-host: " << error << "\n";
      return kExitUsage;
    }
    scenario_name = scenario_path == "-" ? "standard input" : scenario_path;
  }
  Scenario scenario = ParseScenario(scenario_text, scenario_name);
  if (!scenario.ok()) {
    // Every error found is listed, not just the first, so a scenario can be corrected in one go.
    for (const auto& e : scenario.errors) std::cerr << scenario_name << ": " << e << "\n";
    return kExitUsage;
  }
  // The picture folder first: the timeline may be drawn into it.
  std::optional<SnapshotFolder> snapshots;
  if (!snapshot_dir.empty()) {
    std::string error;
    snapshots.emplace(snapshot_dir);
    if (!snapshots->Prepare(&error)) {
      std::cerr << "roundup-host: " << error << "\n";
      return kExitUsage;
    }
  }
  if (!timeline_path.empty()) {
    std::string error;
    // Tested now, so that a file name that cannot be written is reported before a long play and
    // not after it.
    if (!Timeline::CanWrite(timeline_path, &error)) {
      std::cerr << "roundup-host: --timeline " << error << "\n";
      return kExitUsage;
    }
  }

  std::cout << "roundup-host: module " << module_path << "\n"
            << "exchange: " << (exchange_path.empty() ? "built-in" : exchange_path) << " ("
            << emulator.model().name << ")\n"
            << "host clock: " << FormatDateTime(emulator.clock().now())
            << (roundup::host::FakedClockActive()
                    ? ", the module's clock follows it (faketime)"
                    : ", the module keeps the real clock: " + clock_note)
            << "\n";
  // Written to both streams: the transcript keeps the warning, and the operator sees it even when
  // standard output goes to a file.
  for (const std::string& w : exchange.warnings) {
    std::cout << "?? warning: " << w << "\n";
    std::cerr << "roundup-host: warning: " << w << "\n";
  }
  if (!emulator.Load(module_path)) {
    std::cout << "!! cannot load the module: " << emulator.error() << "\n";
    return kExitModule;
  }
  Transcript transcript(std::cout, !brief);
  // Attached only after the load, so the transcript begins with what the player does.
  emulator.SetTrace(&transcript);
  ScenarioPlayer player(emulator, std::cout);
  player.stop_at_end = true;
  std::optional<Timeline> timeline;
  if (!timeline_path.empty()) timeline.emplace(emulator);
  // Called after each step. The optionals serve as the switches here: without --snapshot or
  // --timeline they are empty and nothing is done.
  player.after_step = [&](int number, const ScenarioStep& step) {
    if (snapshots) snapshots->AfterStep(number, step.verb);
    if (timeline) timeline->Sample();
  };
  const bool progress = StderrIsTerminal();
  // A tick step can cover many seconds, so the timeline is sampled within it too; otherwise
  // changes inside the step would be drawn only at its end.
  player.after_tick_second = [&](int done, int total) {
    if (progress) ShowProgress(done, total);
    if (timeline) timeline->Sample();
  };
  // The state before the first step, from which the picture starts.
  if (timeline) timeline->Sample();
  // Has to be taken before the play, which changes the model; the money summary compares these
  // balances with those at the end.
  const auto balances_before = roundup::host::Balances(emulator.model());
  PlayOutcome outcome = player.Play(scenario);
  // Detached before the unloading, so that nothing Unload sets off is written into the transcript.
  emulator.SetTrace(nullptr);
  emulator.Unload();
  for (const std::string& w : outcome.warnings) std::cerr << "roundup-host: warning: " << w << "\n";
  // A picture that cannot be written does not end the run here: the summary and the count of
  // expectations are still printed, and the failure counts only in the final status.
  bool timeline_failed = false;
  if (timeline) {
    std::string error;
    timeline_failed = !timeline->Write(timeline_path, &error);
    if (timeline_failed)
      std::cerr << "roundup-host: " << error << "\n";
    else
      std::cout << "timeline: " << timeline_path << "\n";
  }

  roundup::host::WriteMoneySummary(emulator.model(), balances_before, std::cout);
  // The number held is the total less the failed ones: 12 expectations with 2 failed print "10 of
  // 12". Records that broke their layout are only mentioned and do not change the exit status.
  std::cout << "\n== " << outcome.expectations - outcome.failed << " of " << outcome.expectations
            << " expectations held";
  if (!emulator.violations().empty())
    std::cout << "; " << emulator.violations().size() << " records broke their layout";
  std::cout << "\n";
  // Tested before the general stop, to give the result code of the refused start. Both cases
  // return 3 even if an expectation has failed as well, because the scenario was not played to its
  // end.
  if (outcome.module_refused) {
    std::cout << "== the module refused to start (PT_Initialize answered false with result code "
              << ResultCodeName(emulator.start_answer().result) << "); nothing else was played\n";
    return kExitModule;
  }
  if (outcome.aborted) {
    std::cout << "== stopped early: " << outcome.abort_reason << "\n";
    return kExitModule;
  }
  // A failed expectation outranks a failed picture: with both, the status is 1 and not 3.
  if (outcome.failed) return kExitExpectation;
  return timeline_failed ? kExitModule : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The transcript is the same bytes on every platform: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // When Run returns, its emulator is already gone and can no longer move the faked clock, so the
  // clock file can be removed without being written again.
  int status = Run(argc, argv);
  roundup::host::CleanUpFakedClock();
  return status;
}
