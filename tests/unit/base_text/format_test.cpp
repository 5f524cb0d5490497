/*
 * Checks formatting of typed arguments through percent fields and of numbers through digit
 * patterns, with Russian separators unless settings are passed. Most tests are tables run through
 * Check. Format never fails on a bad field but leaves it in the text, while TryFormat answers an
 * empty optional for the same input.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win1251.h"

namespace roundup {
namespace {

struct Case {
  std::string format;
  std::vector<FormatArg> args;
  std::string expected;
};

// Compares in UTF-8 so that a failure shows the Cyrillic text and the format that caused it.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Cp1251ToUtf8(Format(c.format, c.args)), Cp1251ToUtf8(c.expected))
        << Cp1251ToUtf8(c.format);
}

TEST(Format, IntegersWithWidthsAndPrecision) {
  // Precision is the least number of digits and the sign is added to it, so %2.2d turns -5 into
  // -05. An asterisk takes its number from the arguments: 4, 1, 3, 2 prints 1 in four places, then
  // 2 in three, left-aligned.
  Check({
      {"%d", {-1}, "-1"},
      {"%6d", {-1}, "    -1"},
      {"%-6d|", {42}, "42    |"},
      {"%2.2d", {5}, "05"},
      {"%2.2d", {-5}, "-05"},
      {std::string("%4d:%2.2dс."_cp), {5, 7}, std::string("   5:07с."_cp)},
      {"%04d", {7}, "   7"},  // no zero flag: "0" starts the width
      {"%d", {INT64_MIN}, "-9223372036854775808"},
      {"%u", {-1}, "4294967295"},
      {"%x", {255}, "FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"%8.8x", {10}, "0000000A"},
      {"%D|%X", {3, 3}, "3|3"},
      {"%*d|%-*d|", {4, 1, 3, 2}, "   1|2  |"},
      {"%.*d", {3, 7}, "007"},
  });
}

TEST(Format, ArgumentIndexesAndTexts) {
  // An index also moves the position for the fields after it: with a, b, c, "%1:s %s %0:s %s"
  // prints b and c, returns to a and goes on with b. Precision cuts texts, so %.3s keeps "abc".
  Check({
      {"%1:s (%0:s)", {std::string("Москва"_cp), "495"}, std::string("495 (Москва)"_cp)},
      {"%1:d:%2:2.2d:%3:2.2d", {3725, 1, 2, 5}, "1:02:05"},
      {"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
      {"%-8s -> %s", {"123", std::string("Тверь (1)"_cp)}, std::string("123      -> Тверь (1)"_cp)},
      {"%-40s |%s", {"head", "kind"}, "head                                     |kind"},
      {"%s%32s%s%-s", {"t", "n", "F", "x"}, "t" + std::string(31, ' ') + "nFx"},
      {"%.3s|%5.1s|", {"abcdef", "xyz"}, "abc|    x|"},
      {"%s %s %s", {42, int64_t{-5}, 2.5}, "42 -5 2,5"},
      {"%s", {FormatArg::Money(15000)}, "1,5"},
      {"100%% %s", {"ok"}, "100% ok"},
      {"", {1}, ""},
  });
}

TEST(Format, FixedNumbersAndMoneyInTheRegionalFormat) {
  // Money counts ten-thousandths: 12345678 is 1234.5678 and prints as 1 234,57, and 25000 is 2.5,
  // which %.0m rounds to 3. A value of -1 is -0.0001, so it rounds to zero and loses its sign.
  Check({
      {"%f", {1234.5}, "1234,50"},
      {"%.3f", {-0.5}, "-0,500"},
      {"%.2f", {0.125}, "0,13"},   // halves away from zero
      {"%.2f", {2.675}, "2,67"},   // 2.675 is a hair below in binary
      {"%.2f", {-0.001}, "0,00"},  // no negative zero
      {"%.0f", {99.5}, "100"},
      {"%n", {1234567.891}, "1\xA0" "234\xA0" "567,89"},
      {"%.0n", {-999.9}, "-1\xA0" "000"},
      {"%m", {FormatArg::Money(12345678)}, std::string("1\u00A0234,57 р."_cp)},
      {"%m", {-1.5}, std::string("-1,50 р."_cp)},
      {"%.0m", {FormatArg::Money(25000)}, std::string("3 р."_cp)},
      {"%m %s", {FormatArg::Money(0), "RUR"}, std::string("0,00 р. RUR"_cp)},
      {"%m", {5}, std::string("5,00 р."_cp)},
      {"%12m|", {FormatArg::Money(-10000)}, std::string("    -1,00 р.|"_cp)},
      {"%f", {FormatArg::Money(-1)}, "0,00"},
  });
}

TEST(Format, MoneyFollowsTheCurrencyLayoutOfTheSettings) {
  RegionalSettings rs = RussianRegionalSettings();
  rs.currency_string = "$";
  rs.decimal_separator = ".";
  rs.thousand_separator = ",";
  rs.currency_format = 0;
  FormatArg minus[] = {-1234.5};
  FormatArg plus[] = {1234.5};
  EXPECT_EQ(Format("%m", plus, rs), "$1,234.50");
  struct {
    int code;
    const char* text;
  } negatives[] = {{0, "($1,234.50)"}, {8, "-1,234.50 $"}, {12, "$ -1,234.50"}, {99, "-$1,234.50"}};
  for (const auto& n : negatives) {
    // Only the negative layout changes between rounds. Even the code 99 must still give a text
    // with sign and currency.
    rs.negative_currency_format = n.code;
    EXPECT_EQ(Format("%m", minus, rs), n.text) << n.code;
  }
}

TEST(Format, ABadFieldStaysAsWrittenAndReadsNothingBeyondTheArguments) {
  // A field that cannot be filled is copied unchanged and reading goes on after it. It may still
  // use up its argument: "%q|%d" with 1 and 2 prints 2. Huge widths and precisions are refused
  // too, whether written out or passed through an asterisk.
  Check({
      {"%", {}, "%"},
      {"abc%", {1}, "abc%"},
      {"%5", {1}, "%5"},
      {"%-", {1}, "%-"},
      {"%1:", {1}, "%1:"},
      {"%q|%d", {1, 2}, "%q|2"},
      {"%d %d", {1}, "1 %d"},
      {"%3:d", {1}, "%3:d"},
      {"%d %s", {"x", "y"}, "%d y"},  // the failed one still uses its argument
      {"%x", {1.5}, "%x"},
      {"%f", {"1.5"}, "%f"},
      {"%99999d", {1}, "%99999d"},
      {"%.99999f", {1.0}, "%.99999f"},
      {"%*d", {"w", 1}, "%*d"},
      {"%*d", {100000, 1}, "%*d"},
      {"%*:d", {7}, "%*:d"},
      {"%+d %#x % d", {1, 2, 3}, "%+d %#x % d"},
      {"%s", {}, "%s"},
  });
}

TEST(Format, TryFormatRefusesWhatFormatWouldLeaveAsWritten) {
  EXPECT_EQ(TryFormat("%d:%2.2d", {1, 2}), "1:02");
  EXPECT_FALSE(TryFormat("%d %d", {1}));
  EXPECT_FALSE(TryFormat("%1:d", {"a", "b"}));
  // A lone percent sign at the end counts as a bad field, although it needs no argument.
  EXPECT_FALSE(TryFormat("50%", {}));
}

TEST(FormatFloat, DecimalPatterns) {
  // A 0 forces a digit and a # drops a missing one, so "#.##" prints 0.5 as ",5". Semicolons part
  // the forms for positive, negative and zero values. -0.04 rounds to zero under "0.0;(0.0)" and
  // so appears without brackets.
  struct {
    std::string pattern;
    double value;
    std::string expected;
  } cases[] = {
      {"0.00", 12.5, "12,50"},
      {"0.000", 12.5, "12,500"},
      {"0.00", -3.456, "-3,46"},
      {"0.##", 1, "1"},
      {"0.##", 1.5, "1,5"},
      {"#.##", 0.5, ",5"},
      {"#,##0", 1234567, "1\xA0" "234\xA0" "567"},
      {"#,##0.00", 999.999, "1\xA0" "000,00"},
      {"00000", 42, "00042"},
      {"0", 123456, "123456"},
      {std::string("0.00 'р.'"_cp), 12.5, std::string("12,50 р."_cp)},
      {"0.00;(0.00)", -3.5, "(3,50)"},
      {std::string("0.00;(0.00);'ноль'"_cp), 0, std::string("ноль"_cp)},
      {"0.0;(0.0)", -0.04, "0,0"},
      {"", 0.1, "0,1"},
      {"#", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp1251ToUtf8(FormatFloat(c.pattern, c.value)), Cp1251ToUtf8(c.expected))
        << c.pattern << " " << c.value;
}

}  // namespace
}  // namespace roundup
