// The texts the standard order window shows for the blank's dates, durations
// and talk, and the question asked before duplicating a blank that holds an
// amount. For the standard window and its descendants.
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace roundup {

// "DD.MM.YYYY" and "HH:NN", whatever the regional settings say.
std::string OrderDateText(DateTime value);
std::string OrderTimeText(DateTime value);
// "DD.MM.YYYY HH:NN".
std::string TalkStartText(DateTime value);
// "%4dм.%2dс." of the minutes and seconds; blanks in place of the numbers
// for a negative (unset) duration.
std::string DurationText(std::int32_t seconds);
// The talk prefix followed by its minutes and seconds (UI texts 7 and 8).
std::string TalkText(std::int32_t seconds);
std::string DuplicateArchivesQuestion();

}  // namespace roundup
