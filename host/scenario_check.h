// Checks a parsed scenario's arguments before anything is played: numbers in
// their ranges (nothing is cut to 32 bits), message fields that exist and take
// the value given, expectation words the player knows, blank names given by an
// earlier "create ... as". One checker per step word in a table; a word without
// one is left to the player. Used by ParseScenario; host emulator only.
#pragma once

#include <string>
#include <vector>

#include "host/scenario.h"

namespace roundup::host {

// "line N: ..." for every argument that cannot be played.
std::vector<std::string> CheckScenarioSteps(const std::vector<ScenarioStep>& steps);

}  // namespace roundup::host
