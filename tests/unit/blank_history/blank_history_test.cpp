/*
 * Checks tBlankHistory through its public calls. Entries go in with Add or LoadCompact and come
 * back through Count and GetEntry, which EntriesOf gathers into time and text pairs so that whole
 * histories can be compared. The same entries are then followed through the compact hour and entry
 * lines, the H. keys of a field text and the rendering by day. Times hold to the second, and
 * entries sit in order of time, then text.
 */
#include "blank/blank_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/win1251.h"

namespace roundup {
namespace {

// Dereferences the encoded date unchecked, so pass only dates that exist. Month and milliseconds
// come last because few tests need anything but October and whole seconds.
DateTime At(int day, int hour, int minute, int second, int month = 10, int ms = 0) {
  return *EncodeDateTime(2005, month, day, hour, minute, second, ms);
}

using Entries = std::vector<std::pair<DateTime, std::string>>;

Entries EntriesOf(const tBlankHistory& h) {
  Entries out;
  for (int i = 0; i < h.Count(); ++i) {
    DateTime t = 0;
    std::string text;
    EXPECT_TRUE(h.GetEntry(i, t, text));
    out.emplace_back(t, text);
  }
  return out;
}

// Add answers the index where the entry landed. After the first four calls the order is z, A, a,
// b, so Ё lands at 4 and Ж at 5; е then takes 4 and pushes both up by one. The 900 milliseconds of
// "z" are cut off, not rounded up, otherwise it would share the second of the others.
TEST(BlankHistory, KeepsEntriesInTimeThenTextOrder) {
  tBlankHistory h;
  EXPECT_EQ(h.Add("b", At(8, 10, 0, 5)), 0);
  EXPECT_EQ(h.Add("a", At(8, 10, 0, 5)), 0);
  EXPECT_EQ(h.Add("z", At(8, 10, 0, 4, 10, 900)), 0);  // a second earlier, to the second
  EXPECT_EQ(h.Add("A", At(8, 10, 0, 5)), 1);           // case decides only between equals
  EXPECT_EQ(h.Add("Ё"_cp, At(8, 10, 0, 5)), 4);       // Ё sorts after Е, before Ж
  EXPECT_EQ(h.Add("Ж"_cp, At(8, 10, 0, 5)), 5);
  EXPECT_EQ(h.Add("е"_cp, At(8, 10, 0, 5)), 4);
  EXPECT_EQ(EntriesOf(h), (Entries{{At(8, 10, 0, 4), "z"},
                                   {At(8, 10, 0, 5), "A"},
                                   {At(8, 10, 0, 5), "a"},
                                   {At(8, 10, 0, 5), "b"},
                                   {At(8, 10, 0, 5), std::string("е"_cp)},
                                   {At(8, 10, 0, 5), std::string("Ё"_cp)},
                                   {At(8, 10, 0, 5), std::string("Ж"_cp)}}));
}

TEST(BlankHistory, GetEntryOutsideTheRangeAnswersNothing) {
  tBlankHistory h;
  h.Add("x", At(8, 1, 2, 3));
  // With one entry, index 1 is the first past the end. The time and text start with values of
  // their own, so the test sees that a refused read resets both.
  for (int index : {-1, 1, 1000}) {
    DateTime t = 5;
    std::string text = "old";
    EXPECT_FALSE(h.GetEntry(index, t, text));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(text, "");
  }
}

TEST(BlankHistory, PacksOneHourLinePerHour) {
  struct Case {
    Entries entries;
    std::vector<std::string> lines;
  } cases[] = {
      {{{At(8, 9, 59, 58), "x"}, {At(8, 10, 0, 1), "y"}, {At(8, 10, 15, 0), "z"}},
       {"H2005100809", "I5958x", "H2005100810", "I0001y", "I1500z"}},
      {{{At(8, 9, 30, 0), "a"}, {At(8, 10, 30, 0), "b"}},
       {"H2005100809", "I3000a", "H2005100810", "I3000b"}},
      {{{At(8, 9, 30, 0), "a"}, {At(9, 9, 30, 0), "b"}},
       {"H2005100809", "I3000a", "H2005100909", "I3000b"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    tBlankHistory h;
    for (const auto& [t, text] : c.entries) h.Add(text, t);
    // The old line must vanish, even for an empty history: SaveCompact replaces the vector's
    // content and does not append.
    std::vector<std::string> lines = {"left over"};
    h.SaveCompact(lines);
    EXPECT_EQ(lines, c.lines);
  }
}

// What the form loses is part of the expectation: milliseconds are dropped, and CR and LF each
// turn into a space, hence the two spaces in "two  lines". Loading also discards the entry that
// was there before.
TEST(BlankHistory, CompactFormRoundTripsTimesAndTexts) {
  tBlankHistory h;
  h.Add("Присоединен вызов [Канал=3,АОН=123]"_cp, At(8, 23, 59, 59, 10, 700));
  h.Add("a|b=c", At(1, 0, 0, 0, 1));
  h.Add("", At(8, 12, 0, 0));
  h.Add("two\r\nlines", At(8, 12, 0, 1));
  h.Add("p", At(8, 12, 0, 2));
  h.Add("P", At(8, 12, 0, 2));
  std::vector<std::string> lines;
  h.SaveCompact(lines);
  tBlankHistory back;
  back.Add("replaced", At(1, 1, 1, 1));
  back.LoadCompact(lines);
  EXPECT_EQ(EntriesOf(back), (Entries{{At(1, 0, 0, 0, 1), "a|b=c"},
                                      {At(8, 12, 0, 0), ""},
                                      {At(8, 12, 0, 1), "two  lines"},
                                      {At(8, 12, 0, 2), "P"},
                                      {At(8, 12, 0, 2), "p"},
                                      {At(8, 23, 59, 59),
                                       std::string("Присоединен вызов [Канал=3,АОН=123]"_cp)}}));
}

TEST(BlankHistory, UnreadableCompactLinesAreSkipped) {
  const DateTime epoch = 0;
  struct Case {
    std::vector<std::string> lines;
    Entries entries;
  } cases[] = {
      {{"I0105first"}, {{epoch + 65 / 86400.0, "first"}}},
      {{"H2005100810", "Iab05x", "I0a05y", "I-105z", "I05"}, {}},
      {{"H2005100810", "I9999late"}, {{At(8, 11, 40, 39), "late"}}},
      {{"H2005100810", "H2005130811", "I0000a"}, {{At(8, 10, 0, 0), "a"}}},
      {{"H2005100810", "H2005100825", "I0000a"}, {{At(8, 10, 0, 0), "a"}}},
      {{"H2005100810", "H200510", "H-001100810", "I0000a"}, {{At(8, 10, 0, 0), "a"}}},
      {{"H0001010100", "I00-5before", "H9999123123", "I9999after"}, {}},  // off the calendar
      {{"", "X0000a", "h2005100810", "i0000b", "H2005 9 810", "I 1 2c"},
       {{At(8, 10, 1, 2, 9), "c"}}},
      // The last second of a day, and an hour before 30 December 1899.
      {{"H2005100823", "I5959a"}, {{At(8, 23, 59, 59), "a"}}},
      {{"H1899122923", "I3000w"}, {{*EncodeDateTime(1899, 12, 29, 23, 30, 0), "w"}}},
  };
  for (const Case& c : cases) {
    tBlankHistory h;
    h.LoadCompact(c.lines);
    EXPECT_EQ(EntriesOf(h), c.entries) << ::testing::PrintToString(c.lines);
  }
}

TEST(BlankHistory, FieldTextKeysReplaceInPlaceOrAppend) {
  tBlankHistory h;
  // An empty history leaves the fields alone, even an H.0 already there.
  EXPECT_EQ(SaveHistoryFields("0=1\r\nH.0=old\r\n", h), "0=1\r\nH.0=old\r\n");
  h.Add("x", At(8, 9, 59, 58));
  h.Add("y", At(8, 10, 0, 1));
  // Two entries in different hours make four lines. H.0 keeps its place with a new value, while
  // H.Count and the remaining keys are appended.
  EXPECT_EQ(SaveHistoryFields("0=1\r\nH.0=old\r\n", h),
            "0=1\r\nH.0=H2005100809\r\nH.Count=4\r\nH.1=I5958x\r\nH.2=H2005100810\r\n"
            "H.3=I0001y\r\n");
  tBlankHistory back;
  LoadHistoryFields(SaveHistoryFields("", h), back);
  EXPECT_EQ(EntriesOf(back), EntriesOf(h));
}

// A history is saved again from the lines its last save kept while its entries
// stay the same, and as it now stands after any change of them.
TEST(BlankHistory, SavedAgainAsItStandsAfterEveryChange) {
  tBlankHistory h;
  // Ten entries fall in each of the hours 10, 11 and 12, so there are several H lines and a middle
  // to insert into.
  for (int i = 0; i < 30; ++i) h.Add("entry " + std::to_string(i), At(1, 10 + i / 10, i, 0));
  std::string text;
  // Saves the history, compares the text with that of a new history loaded from the same compact
  // lines, and returns the entries read back from the saved fields.
  auto saved = [&h, &text] {
    KeyValueLines fields("0=1\r\n");
    SaveHistoryFields(fields, h);
    text = fields.Text();
    // What the same entries write with nothing kept from before.
    std::vector<std::string> lines;
    h.SaveCompact(lines);
    tBlankHistory anew;
    anew.LoadCompact(lines);
    KeyValueLines written("0=1\r\n");
    SaveHistoryFields(written, anew);
    EXPECT_EQ(text, written.Text());
    tBlankHistory back;
    LoadHistoryFields(fields, back);
    return EntriesOf(back);
  };
  EXPECT_EQ(saved(), EntriesOf(h));
  const std::string first = text;
  EXPECT_EQ(saved(), EntriesOf(h));
  EXPECT_EQ(text, first);
  // The order matters, as each change works on what the earlier ones left: "a", "Later" and "zz"
  // are placed around the "later" added before them.
  const std::vector<std::function<void()>> changes = {
      [&h] { h.Add("late", At(2, 9, 0, 0)); },           // last, in an hour of its own
      [&h] { h.Add("later", At(2, 9, 30, 0)); },         // last, in the same hour
      [&h] { h.Add("earlier", At(1, 5, 0, 0)); },        // in the middle
      [&h] { h.Add("a", At(2, 9, 30, 0)); },             // the same second, before "later"
      [&h] { h.Add("Later", At(2, 9, 30, 0)); },         // the same second, capitals first
      [&h] { h.Add("zz", At(2, 9, 30, 0)); },            // the same second, after all
      [&h] { EXPECT_TRUE(h.Remove("entry 3", At(1, 10, 3, 0))); },
      [&h] { h.LoadCompact(std::vector<std::string>{"H2005100111", "I0000loaded"}); },
      [&h] { h.Clear(); },
      [&h] { h.Add("after", At(3, 9, 0, 0)); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Saving right before the change makes sure there are kept lines that the change has to
    // outdate.
    saved();
    changes[i]();
    EXPECT_EQ(saved(), EntriesOf(h)) << i;
  }
}

// A missing, zero or unreadable count loads nothing, a small one cuts the lines off, and a huge
// one loads only what is there. An H line uses up one of the count without being an entry. The
// stale entry goes in every case.
TEST(BlankHistory, FieldTextCountsDecideWhatIsLoaded) {
  struct Case {
    std::string text;
    std::size_t count;
  } cases[] = {
      {"H.0=I0000a\r\n", 0},
      {"H.Count=0\r\nH.0=I0000a\r\n", 0},
      {"H.Count=zz\r\nH.0=I0000a\r\n", 0},
      {"H.Count=3\r\nH.0=I0000a\r\n", 1},
      {"H.Count=1\r\nH.0=I0000a\r\nH.1=I0000b\r\n", 1},
      {"H.Count=2147483647\r\nH.0=H2005100810\r\nH.1=I0000a\r\n", 1},
  };
  for (const Case& c : cases) {
    tBlankHistory h;
    h.Add("stale", At(1, 1, 1, 1));
    LoadHistoryFields(c.text, h);
    EXPECT_EQ(static_cast<std::size_t>(h.Count()), c.count) << c.text;
  }
}

// Entries are added out of order and across midnight, and each day still gets one date line. The
// macro indents entries by two spaces, the page by four; the page's five lines are two dates and
// three entries.
TEST(BlankHistory, RendersByDay) {
  tBlankHistory h;
  h.Add("b", At(9, 0, 0, 1));
  h.Add("a", At(8, 23, 59, 59));
  h.Add("c", At(9, 7, 5, 0));
  EXPECT_EQ(RenderHistoryMacro(h),
            std::string("08 октября 2005\r\n  23:59:59 a\r\n09 октября 2005\r\n"
                        "  00:00:01 b\r\n  07:05:00 c\r\n"_cp));
  std::vector<HistoryLine> page = RenderHistoryPage(h);
  ASSERT_EQ(page.size(), 5u);
  EXPECT_TRUE(page[0].is_date);
  EXPECT_EQ(page[1].text, "    23:59:59 a");
  EXPECT_FALSE(page[1].is_date);
  EXPECT_TRUE(page[2].is_date);
  EXPECT_EQ(RenderHistoryMacro(tBlankHistory()), "");
}

}  // namespace
}  // namespace roundup
