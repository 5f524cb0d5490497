/*
 * Checks parsing of text with bracketed sections and key=value lines, and look-ups that ignore
 * case and fall back to the caller's default.
 */
#include "base/sections_file.h"

#include <gtest/gtest.h>

#include "base/win1251.h"

namespace roundup {
namespace {

TEST(SectionsFile, ReadsKeysWithoutRegardToCase) {
  // CR LF, LF and a lone CR each end a line. Values are trimmed, but quotes and the two characters
  // \n stay as written.
  auto f = SectionsFile::Parse(
      "; comment\r\n[Debug]\r\nmp_Roundup.dll = tcp:7000 \r\n\n[messages]\nKEY=\"a\\nb\"\rOther=x");
  EXPECT_EQ(f.ReadString("DEBUG", "MP_ROUNDUP.DLL", ""), "tcp:7000");
  EXPECT_EQ(f.ReadString("Messages", "key", ""), "\"a\\nb\"");
  EXPECT_EQ(f.ReadString("Messages", "other", ""), "x");
  EXPECT_EQ(f.ReadString("Messages", "missing", "dflt"), "dflt");
  EXPECT_EQ(f.ReadString("Nope", "key", "d"), "d");
}

TEST(SectionsFile, KeepsLineOrderAndMergesRepeatedSections) {
  auto f = SectionsFile::Parse("[Form]\nb=1\na=2\n[Other]\nz=0\n[FORM]\nc=3\n");
  const auto& lines = f.Lines("form");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].key, "b");
  EXPECT_EQ(lines[1].key, "a");
  EXPECT_EQ(lines[2].key, "c");
  EXPECT_TRUE(f.Lines("absent").empty());
}

TEST(SectionsFile, SkipsDamagedLines) {
  // Only k=v=w survives, split at its first equals sign; the unclosed [Broken opens no section.
  auto f = SectionsFile::Parse("orphan=1\n[Broken\n[S]\nno equals sign\n=novalue\nk=v=w\n\xff\xfe");
  EXPECT_FALSE(f.HasSection("Broken"));
  ASSERT_EQ(f.Lines("S").size(), 1u);
  EXPECT_EQ(f.ReadString("S", "k", ""), "v=w");
}

}  // namespace
}  // namespace roundup
