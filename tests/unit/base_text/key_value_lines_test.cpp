#include "base/key_value_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/key_value_lease.h"
#include "base/win1251.h"

namespace roundup {
namespace {

std::vector<std::string> Lines(const KeyValueLines& kv) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < kv.Count(); ++i) out.emplace_back(kv.Line(i));
  return out;
}

TEST(KeyValueLines, SplitsAtCrLfOrCrLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a=1\r\nb=2\r\n", {"a=1", "b=2"}},
      {"a=1\nb=2", {"a=1", "b=2"}},
      {"a=1\rb=2\r", {"a=1", "b=2"}},
      {"a=1\r\r\nb=2", {"a=1", "", "b=2"}},
      {"a=1\n\rb=2", {"a=1", "", "b=2"}},
      {"\n\n", {"", ""}},
      {std::string("a=\0x\r\n", 6), {std::string("a=\0x", 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(KeyValueLines(c.text)), c.lines) << c.text;
}

TEST(KeyValueLines, TextEndsEveryLineWithCrLf) {
  KeyValueLines kv("a=1\nb=2");
  EXPECT_EQ(kv.Text(), "a=1\r\nb=2\r\n");
  EXPECT_EQ(KeyValueLines().Text(), "");
}

TEST(KeyValueLines, FindsTheFirstLineOfANameIgnoringCase) {
  std::string text = std::string("Имя=первый\r\nимя=второй\r\nExecTime=1\r\nnoequals\r\nh=a=b\r\n=empty"_cp);
  KeyValueLines kv(text);
  EXPECT_EQ(kv.Get(std::string("иМЯ"_cp)), std::string("первый"_cp));
  EXPECT_EQ(kv.Get("exectime"), "1");
  EXPECT_EQ(kv.Get("h"), "a=b");  // everything after the first "="
  EXPECT_EQ(kv.Get("noequals"), "");
  EXPECT_FALSE(kv.Has("noequals"));
  EXPECT_EQ(kv.Get("absent"), "");
  EXPECT_EQ(kv.Get(""), "empty");
  EXPECT_EQ(kv.IndexOfName("H"), 4u);
}

TEST(KeyValueLines, SetReplacesInPlaceAppendsAndDeletesOnEmpty) {
  KeyValueLines kv("a=1\r\nb=2\r\nB=3\r\nc=4\r\n");
  kv.Set("B", "20");
  kv.Set("d", "5");
  EXPECT_EQ(kv.Text(), "a=1\r\nB=20\r\nB=3\r\nc=4\r\nd=5\r\n");
  kv.Set("b", "");  // deletes only the first line of that name
  EXPECT_EQ(kv.Text(), "a=1\r\nB=3\r\nc=4\r\nd=5\r\n");
  kv.Set("zz", "");  // nothing to delete, nothing added
  EXPECT_EQ(kv.Count(), 4u);
}

TEST(KeyValueLines, AValueWithLineBreaksCannotForgeAKey) {
  KeyValueLines kv("99.-1=2\r\n");
  kv.Set("17.0", "text\r\n99.-1=5");
  kv.Set("name\nx", "v");
  KeyValueLines reread(kv.Text());
  EXPECT_EQ(reread.Count(), 3u);
  EXPECT_EQ(reread.GetInteger("99.-1", 0), 2);
  EXPECT_EQ(reread.Get("17.0"), "text  99.-1=5");
  EXPECT_EQ(reread.Get("name x"), "v");
}

TEST(KeyValueLines, ReadsIntegersOrTheDefault) {
  struct Case {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"5", 5},          {"-7", -7},         {"+3", 3},          {"  12", 12},
      {"12 ", 99},       {"abc", 99},        {"", 99},           {"-", 99},
      {"1e3", 99},       {"2147483647", 2147483647},             {"2147483648", 99},
      {"-2147483648", INT32_MIN},            {"-2147483649", 99}, {"0x10", 99},
  };
  for (const Case& c : cases) {
    KeyValueLines kv;
    kv.Set("k", c.value);
    EXPECT_EQ(kv.GetInteger("k", 99), c.expected) << c.value;
  }
  KeyValueLines kv("big=-9223372036854775808\r\n");
  EXPECT_EQ(kv.GetInteger64("big", 0), INT64_MIN);
  EXPECT_EQ(kv.GetInteger("big", 7), 7);
  EXPECT_EQ(kv.GetInteger("absent", -1), -1);
}

TEST(KeyValueLines, ReadsStoredDateTimesByTheirParts) {
  const DateTime kDefault = 12345.5;
  const DateTime oct8 = *EncodeDateTime(2005, 10, 8, 14, 30, 5);
  struct Case {
    const char* value;
    DateTime expected;
  } cases[] = {
      {"20051008143005", oct8},
      {"  20051008143005\t", oct8},
      {"2005100814300", *EncodeDateTime(2005, 10, 8, 14, 30, 0)},  // seconds "0"
      {"200510081430", kDefault},                                  // no seconds
      {"20051308143005", kDefault},                                // month 13
      {"20050230143005", kDefault},                                // 30 February
      {"20051008243005", kDefault},                                // hour 24
      {"2005-1081430051", kDefault},                               // month -1
      {"2005 9 8 7 6 5", *EncodeDateTime(2005, 9, 8, 7, 6, 5)},     // parts trimmed
      {"20051008143005junk", oct8},
      {"abc", kDefault},
      {"", kDefault},
      {"18991230000000", 0},
  };
  for (const Case& c : cases) {
    KeyValueLines kv;
    kv.Set("2", c.value);
    EXPECT_EQ(kv.GetDateTime("2", kDefault), c.expected) << c.value;
  }
}

TEST(KeyValueLines, WritesDateTimesToTheSecondAndZeroAsTheEpoch) {
  KeyValueLines kv;
  kv.SetDateTime("99.-12", *EncodeDateTime(2005, 10, 8, 14, 30, 5, 987));
  kv.SetDateTime("50", 0);
  kv.SetInteger("14", -1);
  kv.SetDateTime("far", 1e9);
  kv.SetDateTime("before", -1e7);
  EXPECT_EQ(kv.Text(),
            "99.-12=20051008143005\r\n50=18991230000000\r\n14=-1\r\nfar=18991230000000\r\n"
            "before=18991230000000\r\n");
  EXPECT_EQ(kv.GetDateTime("99.-12", 0), *EncodeDateTime(2005, 10, 8, 14, 30, 5));
  EXPECT_EQ(kv.GetDateTime("50", 1), 0);
}

TEST(KeyValueLines, ListsReadTheirItemsInIndexOrder) {
  KeyValueLines kv("L.Count=4\r\nl.2=c\r\nL.0=a\r\nL.2=second\r\nL.01=bad\r\nL.=x\r\n");
  EXPECT_EQ(kv.GetList("L.Count", "L."), (std::vector<std::string>{"a", "", "c", ""}));
  EXPECT_TRUE(KeyValueLines("L.0=a\r\n").GetList("L.Count", "L.").empty());
  EXPECT_TRUE(KeyValueLines("L.Count=-3\r\nL.0=a\r\n").GetList("L.Count", "L.").empty());
  EXPECT_TRUE(KeyValueLines("L.Count=x\r\nL.0=a\r\n").GetList("L.Count", "L.").empty());
}

TEST(KeyValueLines, AnImpossibleListCountIsCutToTheTextSize) {
  std::string text = "L.Count=2147483647\r\nL.0=a\r\n";
  std::vector<std::string> items = KeyValueLines(text).GetList("L.Count", "L.");
  ASSERT_FALSE(items.empty());
  EXPECT_LE(items.size(), text.size());
  EXPECT_EQ(items[0], "a");
}

TEST(KeyValueLines, AHugeListCountCostsNoMoreItemsThanTheTextHasLines) {
  // One long value and a count of millions: the items are as many as the lines.
  std::string text = "L.Count=2000000000\r\nL.0=" + std::string(100000, 'x') + "\r\nM=1\r\n";
  std::vector<std::string> items = KeyValueLines(text).GetList("L.Count", "L.");
  EXPECT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].size(), 100000u);
  // Empty items leave no line: the last item present still counts.
  KeyValueLines sparse;
  sparse.SetList("L.Count", "L.", {"", "", "", "d"});
  EXPECT_EQ(sparse.GetList("L.Count", "L."), (std::vector<std::string>{"", "", "", "d"}));
}

TEST(KeyValueLines, SetListReplacesInPlaceAndAppendsTheRest) {
  KeyValueLines kv("0=1\r\nL.1=old\r\nL.Count=9\r\nL.0=gone\r\nL.5=stale\r\n");
  kv.SetList("L.Count", "L.", {"", "b", "c"});
  EXPECT_EQ(kv.Text(), "0=1\r\nL.1=b\r\nL.Count=3\r\nL.5=stale\r\nL.2=c\r\n");
  EXPECT_EQ(kv.GetList("L.Count", "L."), (std::vector<std::string>{"", "b", "c"}));
}

// Long lists are searched through a name index: the first line of a name still
// wins, letter case is still ignored, and the answers stay right as lines are
// appended, replaced and deleted around the look-ups.
TEST(KeyValueLines, LongListsFindTheSameLinesAsShortOnes) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
  text += "K7=second\r\n";
  KeyValueLines kv(text);
  EXPECT_EQ(kv.Get("k7"), "v7");
  EXPECT_EQ(kv.IndexOfName("K199"), 199u);
  EXPECT_FALSE(kv.Has("k200"));
  EXPECT_EQ(kv.Get("Ключ"_cp), "");
  kv.Set("ключ"_cp, "new");  // appended
  EXPECT_EQ(kv.Get("КЛЮЧ"_cp), "new");
  kv.Set("k7", "");  // deleted: the later line of the name comes forward
  EXPECT_EQ(kv.Get("k7"), "second");
  EXPECT_EQ(kv.Get("k8"), "v8");
  kv.Set("k8", kv.ValueAt(*kv.IndexOfName("k9")));  // a value from the list itself
  EXPECT_EQ(kv.Get("k8"), "v9");
  for (int round = 0; round < 50; ++round) kv.Set("k100", std::string(200, 'x'));
  EXPECT_EQ(kv.Get("k100"), std::string(200, 'x'));
  EXPECT_EQ(KeyValueLines(kv.Text()).Text(), kv.Text());
}

// A list written item by item in place reads as the same list of strings, with
// the same lines replaced, appended and deleted, and every name still found
// afterwards; the text copied out is the text.
TEST(KeyValueLines, ListsWrittenInPlaceMatchListsOfStrings) {
  std::vector<std::string> items;
  for (int i = 0; i < 300; ++i) items.push_back(i % 7 == 3 ? "" : "item " + std::to_string(i));
  items[5] = "two\r\nlines";
  const std::string start = "0=1\r\nL.1=old\r\nL.Count=9\r\nL.3=gone\r\nL.900=stale\r\n";
  KeyValueLines by_strings(start), in_place(start);
  by_strings.SetList("L.Count", "L.", items);
  in_place.SetListWith("L.Count", "L.", items.size(),
                       [&items](std::size_t k, std::string& out) { out += items[k]; });
  EXPECT_EQ(in_place.Text(), by_strings.Text());
  EXPECT_EQ(in_place.GetList("L.Count", "L."), by_strings.GetList("L.Count", "L."));
  EXPECT_EQ(in_place.Get("L.5"), "two  lines");
  EXPECT_EQ(in_place.Get("l.299"), "item 299");
  EXPECT_FALSE(in_place.Has("L.3"));
  in_place.Set("after", "x");
  in_place.Set("L.4", "y");
  EXPECT_EQ(in_place.Get("After"), "x");
  EXPECT_EQ(in_place.Get("L.4"), "y");
  std::string copied(in_place.TextSize(), '?');
  in_place.CopyText(copied.data());
  EXPECT_EQ(copied, in_place.Text());
  in_place.Clear();
  EXPECT_EQ(in_place.Text(), "");
  EXPECT_FALSE(in_place.Has("after"));
  in_place.SetText("a=1\r\n");
  EXPECT_EQ(in_place.Get("a"), "1");
}

// Line breaks are found wherever they stand in a long line, also where the
// text is searched eight bytes at a time.
TEST(KeyValueLines, LineBreaksAnywhereInALongLine) {
  for (std::size_t at = 0; at < 20; ++at) {
    for (char brk : {'\r', '\n'}) {
      std::string value(20, 'v');
      value[at] = brk;
      const std::string text = "k=" + value + "\r\nz=1\r\n";
      EXPECT_EQ(KeyValueLines(text).Get("k"), value.substr(0, at)) << at;
      KeyValueLines kv;
      kv.Set("k", value);
      EXPECT_EQ(kv.Text(), "k=" + std::string(at, 'v') + " " + std::string(19 - at, 'v') + "\r\n");
    }
  }
}

// What a list of lines must answer, found line by line: the first line of a name
// (letter case ignored), replaced in place, appended or deleted; lists written as
// their count and then every item as Set would, over the item lines found before.
class PlainLines {
 public:
  std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::size_t eq = lines_[i].find('=');
      if (eq != std::string::npos && SameTextIgnoringCase(std::string_view(lines_[i]).substr(0, eq), name))
        return i;
    }
    return std::nullopt;
  }
  std::string Get(std::string_view name) const {
    const auto i = Find(name);
    return i ? lines_[*i].substr(lines_[*i].find('=') + 1) : std::string();
  }
  void Set(std::string_view name, std::string_view value) {
    const std::string clean_name = Clean(name);
    const auto i = Find(clean_name);
    if (value.empty()) {
      if (i) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*i));
      return;
    }
    const std::string line = clean_name + "=" + Clean(value);
    if (i) lines_[*i] = line;
    else lines_.push_back(line);
  }
  void SetList(std::string_view count_name, const std::string& prefix,
               const std::vector<std::string>& items) {
    Set(count_name, std::to_string(items.size()));
    std::vector<std::optional<std::size_t>> at;
    for (std::size_t k = 0; k < items.size(); ++k) at.push_back(Find(prefix + std::to_string(k)));
    std::vector<std::size_t> erase;
    for (std::size_t k = 0; k < items.size(); ++k) {
      const std::string line = prefix + std::to_string(k) + "=" + Clean(items[k]);
      if (items[k].empty()) {
        if (at[k]) erase.push_back(*at[k]);
      } else if (at[k]) {
        lines_[*at[k]] = line;
      } else {
        lines_.push_back(line);
      }
    }
    std::sort(erase.rbegin(), erase.rend());
    for (std::size_t i : erase) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
  }

 private:
  static std::string Clean(std::string_view s) {
    std::string out(s);
    for (char& c : out)
      if (c == '\r' || c == '\n') c = ' ';
    return out;
  }
  std::vector<std::string> lines_;
};

// Long lists find their lines through a name index and through the item index of
// the lists written into them; whatever is set, listed, written again from kept
// lines, deleted or reloaded, in whatever order, every name must find what a plain
// search finds. Lists overlap in their names ("L." and "L.1", "L." and "l.").
TEST(KeyValueLines, IndexedListsAnswerAsAPlainSearchDoes) {
  std::mt19937 random(20261218);
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::vector<std::string> prefixes = {"L.", "l.", "L.1", "M.", "x"};
  std::vector<std::string> names = {"a", "B", "b", "L.Count", "M.Count", "x", "L.=", "k\r1",
                                    "L.3=q", "l.7=", "x2=x"};
  for (int i = 0; i < 40; ++i) {
    names.push_back("k" + std::to_string(i));
    for (const std::string& prefix : prefixes) names.push_back(prefix + std::to_string(i));
  }
  names.push_back("L.01");
  auto value = [&]() -> std::string {
    switch (pick(6)) {
      case 0: return "";
      case 1: return "two\r\nlines";
      default: return "v" + std::to_string(pick(1000));
    }
  };
  {
    // A name that ends at an "=" may name an item of a list that had no line.
    std::vector<std::string> items(20, "i");
    items[1].clear();
    KeyValueLines kv;
    kv.SetList("L.Count", "L.", items);
    kv.Set("L.1=x", "y");
    EXPECT_EQ(kv.Get("l.1"), "x=y");
  }
  for (int round = 0; round < 60; ++round) {
    KeyValueLines kv;
    PlainLines plain;
    for (int step = 0; step < 80; ++step) {
      const std::size_t op = pick(10);
      if (op < 5) {
        const std::string name = names[pick(names.size())];
        const std::string v = value();
        kv.Set(name, v);
        plain.Set(name, v);
      } else if (op < 9) {
        const std::string prefix = prefixes[pick(prefixes.size())];
        const std::string count_name = prefix == "L." ? "L.Count" : "M.Count";
        std::vector<std::string> items(pick(45));
        for (std::string& item : items) item = pick(8) ? "i" + std::to_string(pick(100)) : value();
        if (op == 8) {
          // Kept from a list written anew, then written from what was kept.
          KeyValueLines scratch;
          KeyValueLines::ListLines kept;
          for (int i = 0; i < 20; ++i) scratch.Set("s" + std::to_string(i), "1");
          scratch.SetListWith(count_name, prefix, items.size(),
                              [&items](std::size_t k, std::string& out) { out += items[k]; }, &kept);
          if (!kv.SetListFrom(count_name, prefix, kept)) kv.SetList(count_name, prefix, items);
        } else {
          kv.SetList(count_name, prefix, items);
        }
        plain.SetList(count_name, prefix, items);
      } else if (pick(4) == 0) {
        kv.SetText(kv.Text());
      }
      ASSERT_EQ(kv.Text(), plain.Text()) << "round " << round << " step " << step;
      for (const std::string& name : names) {
        ASSERT_EQ(kv.Get(name), plain.Get(name)) << name << ", round " << round << " step " << step;
        ASSERT_EQ(kv.IndexOfName(UpperCase(name)), plain.Find(name)) << name;
      }
    }
  }
}

// Kept item lines are kept only from a list whose items were all new and none
// empty, and are written only under their own prefix.
TEST(KeyValueLines, ListLinesAreKeptOnlyFromWholeNewLists) {
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i) items.push_back("item " + std::to_string(i));
  auto write = [&items](std::size_t k, std::string& out) { out += items[k]; };
  KeyValueLines::ListLines kept;
  KeyValueLines fresh;
  fresh.SetListWith("L.Count", "L.", items.size(), write, &kept);
  ASSERT_FALSE(kept.Empty());
  KeyValueLines again("z=1\r\n");
  EXPECT_FALSE(again.SetListFrom("M.Count", "M.", kept));
  EXPECT_EQ(again.Text(), "z=1\r\n");
  ASSERT_TRUE(again.SetListFrom("L.Count", "L.", kept));
  EXPECT_EQ(again.Text(), "z=1\r\n" + fresh.Text());

  KeyValueLines rewritten(fresh.Text());
  rewritten.SetListWith("L.Count", "L.", items.size(), write, &kept);
  EXPECT_TRUE(kept.Empty());  // its items had lines already
  items[3].clear();
  KeyValueLines with_empty;
  with_empty.SetListWith("L.Count", "L.", items.size(), write, &kept);
  EXPECT_TRUE(kept.Empty());
  EXPECT_FALSE(with_empty.SetListFrom("L.Count", "L.", kept));
}

// Kept lines grown item by item write what SetListWith writes for the longer
// list, line breaks in a value blanked as it blanks them.
TEST(KeyValueLines, KeptListLinesGrowAsTheListWould) {
  std::vector<std::string> items;
  for (int i = 0; i < 103; ++i) items.push_back("item " + std::to_string(i));
  items[101] = "two\r\nlines";
  auto write = [&items](std::size_t k, std::string& out) { out += items[k]; };
  KeyValueLines::ListLines kept;
  KeyValueLines first;
  first.SetListWith("L.Count", "L.", 99, write, &kept);
  ASSERT_FALSE(kept.Empty());
  for (std::size_t k = 99; k < items.size(); ++k) kept.Append(items[k]);  // 100 has 3 digits
  KeyValueLines from_kept("z=1\r\n"), written("z=1\r\n");
  ASSERT_TRUE(from_kept.SetListFrom("L.Count", "L.", kept));
  written.SetListWith("L.Count", "L.", items.size(), write);
  EXPECT_EQ(from_kept.Text(), written.Text());
  EXPECT_EQ(from_kept.Get("L.102"), "item 102");

  kept.Append("");
  EXPECT_TRUE(kept.Empty());
  kept.Append("d");  // nothing kept, nothing to grow
  EXPECT_TRUE(kept.Empty());
}

// A lent list comes empty, however it was left; one lent while another is out
// is a list of its own.
TEST(KeyValueLease, LendsEmptyListsOfTheirOwn) {
  {
    KeyValueLease first;
    first->Set("a", "1");
    KeyValueLease nested;
    EXPECT_NE(&*nested, &*first);
    EXPECT_EQ(nested->Count(), 0u);
    nested->Set("b", "2");
    EXPECT_EQ(first->Get("b"), "");
  }
  KeyValueLease again;
  EXPECT_EQ(again->Count(), 0u);
  EXPECT_EQ(again->Text(), "");
}

}  // namespace
}  // namespace roundup
