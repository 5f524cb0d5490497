// Plays a scenario against a started or startable emulator: each step sends
// messages or changes the exchange, each expectation is checked and reported
// in the transcript. The outcome says whether the module could be started and
// whether every expectation held. Used by roundup-host and its tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/emulator.h"
#include "host/record_bytes.h"
#include "host/scenario.h"

namespace roundup::host {

struct PlayOutcome {
  int expectations = 0;
  int failed = 0;
  bool module_refused = false;  // PT_Initialize answered false
  bool aborted = false;         // a step could not be carried out
  std::string abort_reason;
  // What would otherwise mislead: faults that never fired, blanks left behind
  // at PT_Finalize, no stop, nothing to play. Also in the transcript.
  std::vector<std::string> warnings;
  bool ok() const { return failed == 0 && !module_refused && !aborted; }
};

class ScenarioPlayer {
 public:
  ScenarioPlayer(Emulator& emulator, std::ostream& out) : emu_(emulator), out_(out) {}
  PlayOutcome Play(const Scenario& scenario);

  // Called after every step that was carried out (expectations are not
  // steps), with the step's number counted from 1.
  std::function<void(int number, const ScenarioStep& step)> after_step;
  // Stop a module the scenario leaves running (roundup-host); a test that
  // goes on with the module after playing leaves this off.
  bool stop_at_end = false;
  // Called after each second of a "tick" or "talk" step, with the seconds done and the
  // step's total (progress of long runs, samples of the timeline).
  std::function<void(int done, int total)> after_tick_second;

  // Builds the record of message `number` from FIELD=VALUE words (see the
  // help text); nullopt with the reason in `error` when a word does not fit.
  std::optional<Record> BuildMessage(std::uint32_t number, const std::vector<std::string>& words,
                                     bool* no_record, std::string* error) const;

 private:
  void Step(const ScenarioStep& step);
  void Expect(const ScenarioStep& step);
  void Check(const ScenarioStep& step, bool held, const std::string& what);
  std::uint32_t Target(const std::string& word) const;
  void Remember(const ExportAnswer& answer, std::uint32_t number, const Record* record);
  void SetModel(const ScenarioStep& step);
  void ApplyFault(const ScenarioStep& step);
  void AddReentry(const ScenarioStep& step);
  void Warn(const std::string& text);
  void WarnUnfiredFaults();
  void WarnLiveBlanks();
  // The talk and the switch (scenario_talk.cpp): talk, end-talk, set channel,
  // and the expectations on calls, connections and talks. False: not such a step.
  bool PlaySwitchStep(const ScenarioStep& step);
  bool SetSwitch(const ScenarioStep& step);
  bool ExpectSwitch(const ScenarioStep& step);
  bool ExpectMoney(const ScenarioStep& step);
  [[noreturn]] void Abort(const ScenarioStep& step, const std::string& why);

  Emulator& emu_;
  std::ostream& out_;
  PlayOutcome outcome_;
  std::map<std::string, std::uint32_t> names_;
  std::optional<ExportAnswer> last_answer_;
  std::vector<std::string> last_fields_;  // "name = value" of the last message's answer
  std::optional<std::string> last_text_;  // UTF-8 field text
  std::size_t step_first_request_ = 0;
};

// The record of message `number` from FIELD=VALUE words, a value naming a
// blank in `names` standing for its handle; what BuildMessage does.
std::optional<Record> BuildMessageRecord(std::uint32_t number, const std::vector<std::string>& words,
                                         const std::map<std::string, std::uint32_t>& names,
                                         bool* no_record, std::string* error);

// Numbers as scenarios write them: decimal, negative, or 0x hexadecimal.
std::optional<std::int64_t> ParseNumber(const std::string& word);

}  // namespace roundup::host
