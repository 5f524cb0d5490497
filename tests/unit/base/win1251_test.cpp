/*
 * Checks conversion between UTF-8 and code page 1251, both for _cp literals and at run time, and
 * case folding on the single-byte text.
 */
#include "base/win1251.h"

#include <gtest/gtest.h>

namespace roundup {
namespace {

TEST(Win1251Literal, ConvertsCyrillicAtCompileTime) {
  const std::string_view name = "Конференц-связь"_cp;
  ASSERT_EQ(name.size(), 15u);
  EXPECT_EQ(static_cast<unsigned char>(name[0]), 0xCA);  // К
  EXPECT_EQ(name[9], '-');
  EXPECT_EQ(static_cast<unsigned char>(name[14]), 0xFC);  // ь
  EXPECT_EQ(name.data()[name.size()], '\0');
  EXPECT_EQ("Ёё№"_cp, std::string_view("\xA8\xB8\xB9"));
}

TEST(Win1251Text, RoundTripsThroughUtf8) {
  const std::string all = [] {
    // The loop skips zero, and 0x98 has no character in this code page.
    std::string s;
    for (int c = 1; c < 256; ++c)
      if (c != 0x98) s.push_back(static_cast<char>(c));
    return s;
  }();
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  // One question mark stands for a whole character: six UTF-8 bytes give two marks.
  EXPECT_EQ(Utf8ToCp1251("日本"), "??");
  EXPECT_EQ(Utf8ToCp1251("\xD0"), "?");  // cut sequence
}

TEST(Win1251Text, CaseFoldsLatinAndCyrillic) {
  EXPECT_EQ(UpperCase("abc ёжик"_cp), std::string("ABC ЁЖИК"_cp));
  EXPECT_EQ(LowerCase("ЯЩИК"_cp), std::string("ящик"_cp));
  EXPECT_TRUE(SameTextIgnoringCase("NOrder"_cp, "NORDER"_cp));
  EXPECT_FALSE(SameTextIgnoringCase("ab", "abc"));
}

}  // namespace
}  // namespace roundup
