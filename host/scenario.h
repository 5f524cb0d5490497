// Scenarios for the emulated host: a text file of steps, one a line, that send
// messages to the module, play the host's side of the switch (attaching,
// answering and releasing calls, time passing), inject faults and state
// expectations on the answers. ScenarioHelp() documents the format; the
// parser checks every line before anything is played. Host emulator only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roundup::host {

struct ScenarioStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // quotes removed, escapes resolved
};

struct Scenario {
  std::string name;
  std::vector<ScenarioStep> steps;
  std::vector<std::string> errors;  // "line N: ..." for every bad line
  bool ok() const { return errors.empty(); }
};

Scenario ParseScenario(std::string_view text, const std::string& name);
// Splits one line into words; double quotes group, \" \\ \n escape; a word
// starting with # ends the line. False for an unterminated quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words);

// The built-in conference scenario, played when roundup-host gets no file.
std::string_view DefaultScenarioText();
// The format, for roundup-host --help.
std::string_view ScenarioHelp();

}  // namespace roundup::host
