// roundup-host: the command-line workstation. Loads mp_Roundup as the
// workstation does, plays a scenario against the emulated exchange and prints
// a transcript; its exit status says whether every expectation held.
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "host/emulator.h"
#include "host/exchange_file.h"
#include "roundup_version.h"
#include "host/module_clock.h"
#include "host/scenario.h"
#include "host/scenario_player.h"
#include "host/snapshot_folder.h"
#include "host/transcript.h"
#include "host/wire_format.h"

namespace {

using namespace roundup::host;

constexpr int kExitOk = 0;
constexpr int kExitExpectation = 1;
constexpr int kExitUsage = 2;
constexpr int kExitModule = 3;

constexpr const char* kUsage = R"(Usage: roundup-host [OPTIONS] [SCENARIO-FILE]

Loads the plug-in module as the operator workstation does (the three exports
and the host callback, nothing else), plays a scenario against an emulated
exchange and prints a transcript in which every message and every request is
decoded field by field. Without a scenario file it plays the built-in
conference-call scenario.

Options
  --module PATH        the module to load (default: mp_Roundup.so beside this program)
  --exchange FILE      the exchange description, JSON (default: the built-in one,
                       host/data/default_exchange.json of the source tree)
  --brief              do not decode record fields
  --real-clock         leave the module on the real clock (no faketime)
  --snapshot DIR       pictures of the module's windows: after each step that
                       changed a window, DIR/NNN-<step>.png (NNN the step's number)
  --print-scenario     print the built-in scenario and exit
  --print-exchange     print the built-in exchange description and exit
  --version            print the version and exit
  --help               this text

Exit status
  0  every expectation held
  1  an expectation failed
  2  bad command line, scenario or exchange file
  3  the module could not be loaded or started, or a step could not be carried out
)";

std::string ModuleBesideExecutable() {
#ifdef _WIN32
  return "mp_Roundup.dll";
#else
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  auto slash = exe.rfind('/');
  return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/mp_Roundup.so";
#endif
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

int Run(int argc, char** argv) {
  std::string module_path = ModuleBesideExecutable();
  std::string exchange_path;
  std::string scenario_path;
  bool brief = false;
  bool real_clock = false;
  std::string snapshot_dir;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "roundup-host: " << arg << " needs a value\n";
        std::exit(kExitUsage);
      }
      return argv[++i];
    };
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
    } else if (!arg.empty() && arg[0] == '-') {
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
  if (!exchange.model) {
    std::cerr << "roundup-host: " << exchange.error << "\n";
    return kExitUsage;
  }
  std::string scenario_text;
  std::string scenario_name = "built-in conference order";
  if (scenario_path.empty()) {
    scenario_text = DefaultScenarioText();
  } else if (!ReadFile(scenario_path, &scenario_text)) {
    std::cerr << "roundup-host: cannot read " << scenario_path << "\n";
    return kExitUsage;
  } else {
    scenario_name = scenario_path;
  }
  Scenario scenario = ParseScenario(scenario_text, scenario_name);
  if (!scenario.ok()) {
    for (const auto& e : scenario.errors) std::cerr << scenario_name << ": " << e << "\n";
    return kExitUsage;
  }

  Emulator emulator(std::move(*exchange.model));
  std::string clock_note;
  if (!real_clock) {
    roundup::host::RestartUnderFakedClock(argv, emulator.clock().now(), &clock_note);
  } else {
    clock_note = "--real-clock";
  }
  if (roundup::host::FakedClockActive())
    emulator.clock().OnChange([](roundup::DateTime t) { roundup::host::SetFakedTime(t); });

  std::cout << "roundup-host: module " << module_path << "\n"
            << "exchange: " << (exchange_path.empty() ? "built-in" : exchange_path) << " ("
            << emulator.model().name << ")\n"
            << "host clock: " << FormatDateTime(emulator.clock().now())
            << (roundup::host::FakedClockActive()
                    ? ", the module's clock follows it (faketime)"
                    : ", the module keeps the real clock: " + clock_note)
            << "\n";
  std::optional<SnapshotFolder> snapshots;
  if (!snapshot_dir.empty()) {
    std::string error;
    snapshots.emplace(snapshot_dir);
    if (!snapshots->Prepare(&error)) {
      std::cerr << "roundup-host: " << error << "\n";
      return kExitUsage;
    }
  }
  if (!emulator.Load(module_path)) {
    std::cout << "!! cannot load the module: " << emulator.error() << "\n";
    return kExitModule;
  }
  Transcript transcript(std::cout, !brief);
  emulator.SetTrace(&transcript);
  ScenarioPlayer player(emulator, std::cout);
  if (snapshots)
    player.after_step = [&snapshots](int number, const ScenarioStep& step) {
      snapshots->AfterStep(number, step.verb);
    };
  PlayOutcome outcome = player.Play(scenario);
  emulator.SetTrace(nullptr);
  emulator.Unload();

  std::cout << "\n== " << outcome.expectations - outcome.failed << " of " << outcome.expectations
            << " expectations held";
  if (!emulator.violations().empty())
    std::cout << "; " << emulator.violations().size() << " records broke their layout";
  std::cout << "\n";
  if (outcome.module_refused) {
    std::cout << "== the module refused to start (PT_Initialize answered false with result code "
              << ResultCodeName(emulator.start_answer().result) << "); nothing else was played\n";
    return kExitModule;
  }
  if (outcome.aborted) {
    std::cout << "== stopped early: " << outcome.abort_reason << "\n";
    return kExitModule;
  }
  return outcome.failed ? kExitExpectation : kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The transcript is the same bytes on every platform: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  int status = Run(argc, argv);
  roundup::host::CleanUpFakedClock();
  return status;
}
