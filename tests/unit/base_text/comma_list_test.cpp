/*
 * Fixes the rules of comma-separated lists held in one string: how items are split, quoted and
 * written back, and how single items are fetched, searched and compared. The later helpers are
 * checked for where they depart from plain reading, above all in trimming and in ignoring case.
 */
#include "base/comma_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win1251.h"

namespace roundup {
namespace {

using Items = std::vector<std::string>;

TEST(CommaList, ReadsItemsByTheStoredRules) {
  // Blanks and control characters separate items as commas do, so "1 2,3" has three. A final comma
  // adds an empty item, but "a, " with a blank after it does not.
  struct Case {
    std::string text;
    Items items;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"1 2,3", {"1", "2", "3"}},
      {" a , b ,c ", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"a, ", {"a"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"\"", {""}},
      {"\"open, to the end", {"open, to the end"}},
      {"\"a\"b", {"a", "b"}},
      {"\ta\x01,\x7f", {"a", "\x7f"}},
      {std::string("8(495)123,Москва"_cp), {"8(495)123", std::string("Москва"_cp)}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCommaList(c.text), c.items) << c.text;
}

TEST(CommaList, WritesAndReadsBackTheSameItems) {
  // A single empty item must be written as a pair of quotes, because empty text reads back as no
  // items; two empty items need only the comma.
  struct Case {
    Items items;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"", ""}, ","},
      {{"a", ""}, "a,"},
      {{"", "a"}, ",a"},
      {{"1", "2", "3"}, "1,2,3"},
      {{"a b", "c,d", "e\"f", " "}, "\"a b\",\"c,d\",\"e\"\"f\",\" \""},
      {{"\"", "\t"}, "\"\"\"\",\"\t\""},
      {{std::string("Зал №1"_cp)}, std::string("\"Зал №1\""_cp)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteCommaList(c.items), c.text);
    EXPECT_EQ(ReadCommaList(c.text), c.items) << c.text;
  }
}

TEST(CommaList, NormalizingTrimsAndQuotes) {
  EXPECT_EQ(NormalizeCommaList("  a ,  \"b c\" ,d"), "a,\"b c\",d");
  // Normalizing a second time must change nothing, even with a doubled quote and an empty last
  // item.
  EXPECT_EQ(NormalizeCommaList(NormalizeCommaList(" x,\"y\"\"\" ,")), "x,\"y\"\"\",");
}

TEST(CommaList, ItemTrimsAndAnswersEmptyOutOfRange) {
  EXPECT_EQ(CommaItem(" a , b , c ", 1), "b");
  EXPECT_EQ(CommaItem(" a , b , c ", 3), "");
  EXPECT_EQ(CommaItem(" a , b , c ", -1), "");
  EXPECT_EQ(CommaItem("x,\"1, 2\",y", 1), "1, 2");
  // Blanks that quotes protected in the list are still trimmed from the fetched item.
  EXPECT_EQ(CommaItem("x,\" padded \"", 1), "padded");
}

TEST(CommaList, IndexOfIgnoresCaseAndTrimsTheText) {
  EXPECT_EQ(CommaIndexOf("A,b", " a "), 0);
  EXPECT_EQ(CommaIndexOf("A,b", "B"), 1);
  EXPECT_EQ(CommaIndexOf(std::string("Ёлка,Дом"_cp), std::string("дом"_cp)), 1);
  EXPECT_EQ(CommaIndexOf("A,b", "c"), -1);
  // Empty text holds no items, so even an empty name is not found in it.
  EXPECT_EQ(CommaIndexOf("", ""), -1);
  EXPECT_EQ(CommaIndexOf("a,,b", ""), 1);
  EXPECT_EQ(CommaIndexOf("a, ", ""), 1);  // the trimmed list ends with a comma
}

TEST(CommaList, ExceptKeepsTheNewItemsInTheirOrder) {
  EXPECT_EQ(CommaExcept("1,2", "2,3,1,4"), "3,4");
  EXPECT_EQ(CommaExcept("abc", "ABC,Abd"), "Abd");
  EXPECT_EQ(CommaExcept("", "x, \"y z\""), "x,\"y z\"");
  EXPECT_EQ(CommaExcept("1,2", "2,1"), "");
  // Repeats within the second list are kept; only items found in the first are dropped.
  EXPECT_EQ(CommaExcept("1", "2,2"), "2,2");
}

}  // namespace
}  // namespace roundup
