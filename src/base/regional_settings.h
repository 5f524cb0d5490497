// The regional settings that text formatting reads: month and day names, date and
// time separators, and the money format of "%m". One table for the whole module,
// Russian unless replaced; Format, FormatFloat and FormatDateTime read it.
// Replace it only at start-up, on the host's thread, before anything formats.
#pragma once

#include <array>
#include <string>

namespace roundup {

struct RegionalSettings {
  // Index 0 is January.
  std::array<std::string, 12> short_month_names;
  std::array<std::string, 12> long_month_names;      // as named on its own: "Октябрь"
  std::array<std::string, 12> genitive_month_names;  // as written after a day: "8 октября"
  // Index 0 is Sunday, as DateTimeFields::day_of_week - 1.
  std::array<std::string, 7> short_day_names;
  std::array<std::string, 7> long_day_names;

  std::string date_separator;  // what "/" of a date-time format becomes
  std::string time_separator;  // what ":" becomes

  std::string decimal_separator;
  std::string thousand_separator;  // empty: digits are not grouped

  // Money ("%m"): the currency text, where it stands, and the decimals.
  //   currency_format 0..3: "$1", "1$", "$ 1", "1 $";
  //   negative_currency_format 0..15, the usual codes: 0 "($1)", 1 "-$1", 2 "$-1",
  //   3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $", 9 "-$ 1", 10 "1 $-",
  //   11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
  // A code out of range is read as 0 (positive) or 1 (negative).
  std::string currency_string;
  int currency_format = 0;
  int negative_currency_format = 1;
  int currency_decimals = 2;
};

// The settings of a Russian workstation: "р." after the amount, two decimals, a
// comma for the decimals, a no-break space between thousands, "." and ":".
const RegionalSettings& RussianRegionalSettings();

// The module's table (the Russian one until replaced).
const RegionalSettings& Regional();
void SetRegional(const RegionalSettings& settings);

}  // namespace roundup
