/*
 * Checks date patterns, in which unquoted letters become date and time fields and quoted text is
 * copied without its quotes. The later tests combine this with Format, in both orders, to build
 * one line of text from a date and other values. The order matters, because each pass must leave
 * the other's fields intact.
 */
#include "base/date_format.h"

#include <gtest/gtest.h>

#include <string>

#include "base/format.h"
#include "base/win1251.h"

namespace roundup {
namespace {

TEST(FormatDateTime, LettersQuotesAndSeparators) {
  const DateTime saturday = *EncodeDateTime(2005, 10, 8, 14, 30, 5, 123);
  struct {
    std::string format;
    std::string expected;
  } cases[] = {
      {"DD.MM.YYYY HH:NN", "08.10.2005 14:30"},
      {"d.m.yy h:n:s.z", "8.10.05 14:30:5.123"},
      {"HH:NN:SS.ZZZ ", "14:30:05.123 "},
      {"DD MMMM YYYY", std::string("08 октября 2005"_cp)},  // after a day the month reads as a date
      {"MMMM YYYY", std::string("Октябрь 2005"_cp)},
      {"MMM", std::string("окт"_cp)},
      {"DDD, DDDD", std::string("Сб, суббота"_cp)},
      {"hh:mm", "14:30"},  // minutes right after the hour
      {"HH DD/MM", "14 08.10"},
      {std::string("DD.MM.YYYY в HH:NN"_cp), std::string("08.10.2005 в 14:30"_cp)},
      {"\"YYYY\" 'MM' YYYY", "YYYY MM 2005"},
      {"DD \"open", "08 open"},
      {"Logs", "Log5"},  // unquoted letters are fields
      {"", ""},
  };
  // Both sides are turned into UTF-8 so that a failure prints readable Cyrillic.
  for (const auto& c : cases)
    EXPECT_EQ(Cp1251ToUtf8(FormatDateTime(c.format, saturday)), Cp1251ToUtf8(c.expected))
        << Cp1251ToUtf8(c.format);
}

TEST(FormatDateTime, ZeroIsTheEpochAndSeparatorsComeFromTheSettings) {
  EXPECT_EQ(FormatDateTime("DD/MM/YYYY HH:NN:SS", 0), "30.12.1899 00:00:00");
  RegionalSettings rs = RussianRegionalSettings();
  rs.date_separator = "-";
  rs.time_separator = "h";
  // Outside quotes, "/" and ":" stand for the separators of the settings; the quoted pair at the
  // end is copied as it is.
  EXPECT_EQ(FormatDateTime("YYYY/MM/DD HH:NN \":/\"", *EncodeDateTime(2024, 3, 7, 9, 5, 0), rs),
            "2024-03-07 09h05 :/");
}

TEST(FormatDateTime, TalkInfoIsADatePatternThenANumberFormat) {
  // The talk line of a standard order: first the date-time, then minutes and seconds.
  std::string pattern = std::string("\"Разговор %4d:%2.2dс. \"DD\".\"MM\".\"YYYY HH\":\"NN"_cp);
  // Each Cyrillic letter takes one byte in code page 1251, which makes 45.
  ASSERT_EQ(pattern.size(), 45u);
  // The number fields stand inside quotes, so the date pass copies them for Format to fill: 307
  // seconds become 5 and 07.
  std::string dated = FormatDateTime(pattern, *EncodeDateTime(2001, 9, 24, 17, 10, 0));
  EXPECT_EQ(Format(dated, {307 / 60, 307 % 60}), std::string("Разговор    5:07с. 24.09.2001 17:10"_cp));
}

TEST(FormatDateTime, LogPathTemplate) {
  // Here Format runs first. The path and file name land inside quotes, so their letters are not
  // taken for date fields.
  std::string log_template =
      Format("\"%sLogs\\\"YYYY\"_\"MM\"_\"DD\"\\\"HH\"_%s.log\"", {"C:\\Host\\", "x.dll"});
  EXPECT_EQ(FormatDateTime(log_template, *EncodeDateTime(2024, 3, 7, 14, 5, 0)),
            "C:\\Host\\Logs\\2024_03_07\\14_x.dll.log");
}

}  // namespace
}  // namespace roundup
