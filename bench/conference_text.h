// Stored conference orders for the benchmarks: the field text a host keeps for
// a conference with a given number of called parties and history entries, in
// Windows-1251. Benchmarks only.
#pragma once

#include <string>

namespace roundup::bench {

// A closed-looking but open order of payer 495 222-33-44 with `parties` called
// parties (phone, description, services and notes each, talk seconds for those
// that have a tariff record) and `history` history entries, a few seconds apart
// over several hours.
std::string StoredConferenceText(int parties, int history);

// The same order before its talk: no talk seconds yet, 20 history entries.
std::string UntalkedConferenceText(int parties);

// The large order of the figures: 49 parties and 1,000 history entries.
const std::string& LargeConferenceText();

}  // namespace roundup::bench
