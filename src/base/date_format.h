// Date-time formats: "DD.MM.YYYY HH:NN", "DD MMMM YYYY", "HH:NN:SS.ZZZ" and the like,
// as the order texts, the history and the log use them. Anyone may use this header.
#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/regional_settings.h"

namespace roundup {

// Formats `value` by `format`. Letters are read without regard to case, and a run of
// one letter is one field:
//   Y, YY       two-digit year          YYY, YYYY  four-digit year
//   M           month 1..12             MM         month 01..12
//   MMM         short month name        MMMM       full month name; in a format that
//                                                  also has a D or DD day, the form
//                                                  used after a day ("08 октября 2005")
//   D, DD       day 1..31, 01..31       DDD, DDDD  short, full day of the week
//   H, HH       hour 0..23, 00..23      N, NN      minute          S, SS   second
//   Z           millisecond 0..999      ZZ, ZZZ    millisecond 000..999
// M or MM right after an hour field (only other characters between) means minutes.
// Text in double or single quotes is copied without the quotes (an unclosed quote runs
// to the end), "/" becomes the date separator and ":" the time separator of the
// regional settings, and every other character is copied as it stands. An empty
// format gives an empty text.
std::string FormatDateTime(std::string_view format, DateTime value);
std::string FormatDateTime(std::string_view format, DateTime value,
                           const RegionalSettings& settings);

}  // namespace roundup
