// Directory queries: their query records, how answers become texts and lists,
// and that no answer, however long or unterminated, is read past its record.
#include <gtest/gtest.h>

#include <functional>

#include "base/comma_list.h"
#include "services/directory_queries.h"
#include "scripted_host.h"

namespace roundup {
namespace {

using testing::Reply;
using testing::ScriptedHost;

// Plays the host's side of the directory queries: a script writes an answer into the query record
// at fixed offsets, and the test checks the texts, lists and result codes that come out. All these
// queries travel under one request code and are told apart by the code at +4, so SentQuery looks
// for exactly one captured query and sent has to be cleared when earlier ones are in the way.
// Failing replies are run through the same functions to show which outputs are emptied and which
// keep their old value.
class Directory : public ScriptedHost {
 protected:
  // The query record as sent, checked against its code, size and tariff key.
  RecordView SentQuery(std::int32_t code, std::uint32_t size, std::int32_t key_high) {
    auto found = SentWith(PT_REQ_QUERY);
    EXPECT_EQ(found.size(), 1u);
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // an empty view is returned instead of indexing a list that may be empty.
    if (found.size() != 1) return RecordView(nullptr, 0);
    RecordView q = found[0]->Query();
    EXPECT_EQ(q.U32(0), size);
    EXPECT_EQ(q.I32(4), code);
    EXPECT_EQ(q.I32(12), 2147483647);
    EXPECT_EQ(q.I32(16), -1);
    EXPECT_EQ(q.I32(20), key_high);
    return q;
  }
};

std::vector<std::string> L(std::initializer_list<std::string_view> items) {
  return std::vector<std::string>(items.begin(), items.end());
}

// Place names of query 300 entries: code at +4, names at +25.
void PlaceEntry(RecordView& q, std::size_t first, std::size_t size, std::size_t i,
                std::string_view code, std::string_view names) {
  // Entries lie back to back: with first 193 and size 158, entry 1 starts at 193 + 158 = 351. The
  // caller gives the size because query 300 is used with entries of 158 and of 506 bytes.
  RecordView e = q.Sub(first + i * size, size);
  e.SetFixedText(4, 17, code);
  e.SetFixedText(25, 129, names);
}

TEST_F(Directory, NumberForms) {
  OnQuery(25, [](RecordView& q) {
    q.SetFixedText(125, 65, "81");
    q.SetFixedText(194, 65, "0");
    q.SetFixedText(263, 65, "7");
  });
  NumberForms f = QueryNumberForms(6, "8123");
  // The prefix 81 is cut from 8123, leaving 23, and each form puts its own replacement in front:
  // the 7 from +263 gives 723, the 0 from +194 gives 023, and the third stays bare.
  EXPECT_EQ(f.first, "723");
  EXPECT_EQ(f.second, "023");
  EXPECT_EQ(f.third, "23");
  RecordView q = SentQuery(25, 401, 0);
  EXPECT_EQ(q.I32(48), 6);
  EXPECT_EQ(q.I32(52), 0);
  EXPECT_EQ(q.FixedText(56, 65), "8123");
  for (std::size_t out : {125u, 194u, 263u, 332u}) EXPECT_EQ(q.U8(out), 0) << out;

  struct Case {
    const char* name;
    std::function<void()> script;
  };
  // In each of these cases all three forms must fall back to the number as typed.
  const Case unchanged[] = {
      {"prefix not at the start", [&] { OnQuery(25, [](RecordView& r) {
         // 12 does occur in 8123, but from the second digit on, so a plain search would wrongly
         // accept it.
         r.SetFixedText(125, 65, "12");
         r.SetFixedText(263, 65, "7");
       }); }},
      {"empty prefix", [&] { OnQuery(25, [](RecordView& r) { r.SetFixedText(263, 65, "7"); }); }},
      {"host result not 0", [&] { OnQuery(25, [](RecordView& r) {
         // This prefix would match; the host result 9 at +28 is what rules the answer out.
         r.SetFixedText(125, 65, "81");
         r.SetI32(28, 9);
       }); }},
      {"refused", [&] { FailQuery(25, Reply::kRefuse); }},
      {"raises", [&] { FailQuery(25, Reply::kRaise); }},
      {"unterminated prefix", [&] { OnQuery(25, [](RecordView& r) { r.Fill(125, 401 - 125, '8'); }); }},
  };
  for (const Case& c : unchanged) {
    SCOPED_TRACE(c.name);
    c.script();
    f = QueryNumberForms(6, "8123");
    EXPECT_EQ(f.first, "8123");
    EXPECT_EQ(f.second, "8123");
    EXPECT_EQ(f.third, "8123");
  }

  sent.clear();
  // An empty number is answered without asking the host, hence the cleared list and the check that
  // it stays empty.
  f = QueryNumberForms(6, "");
  EXPECT_EQ(f.first, "");
  EXPECT_TRUE(sent.empty());
}

TEST_F(Directory, CodeGivesPlacesSpecialNumbersAndAttribute) {
  OnQuery(300, [](RecordView& q) {
    // The same field carries the number of entries wanted on the way out and the number found on
    // the way back.
    q.SetI32(185, 1);
    PlaceEntry(q, 193, 506, 0, "8495", "Москва,Зеленоград"_cp);
    RecordView e = q.Sub(193, 506);
    e.SetFixedText(158, 81, "100");
    e.SetFixedText(243, 81, "09,009");
    e.SetFixedText(328, 81, "");
    e.SetFixedText(413, 81, "118");
    // The value lies before the attribute: +498 holds 64 and +502 holds 3.
    e.SetI32(498, 64);
    e.SetI32(502, 3);
  });
  // The old item shows that the list is replaced and not appended to.
  std::vector<std::string> places{"stale"};
  CodeAnswer answer;
  EXPECT_EQ(QueryCode(4, "8495", places, answer), 0);
  EXPECT_EQ(places, L({"МОСКВА"_cp, "ЗЕЛЕНОГРАД"_cp}));
  EXPECT_EQ(answer.special_numbers[0], "100");
  // Special numbers are taken whole: unlike the place names, this text is not split at its comma.
  EXPECT_EQ(answer.special_numbers[1], "09,009");
  EXPECT_EQ(answer.special_numbers[2], "");
  EXPECT_EQ(answer.special_numbers[3], "118");
  EXPECT_EQ(answer.attribute, 3);
  EXPECT_EQ(answer.value, 64);

  // The record is a 193-byte head and one entry of 506 bytes, 699 in all.
  RecordView q = SentQuery(300, 699, 4);
  EXPECT_EQ(q.FixedText(48, 17), "8495");
  EXPECT_EQ(q.I32(177), 0);
  EXPECT_EQ(q.I32(181), 0);
  EXPECT_EQ(q.I32(185), 1);
  EXPECT_EQ(q.I32(189), 193);
  EXPECT_EQ(q.I32(193), 506);

  // A group of -1 (none) travels as 15, so the key never reads as "no key".
  sent.clear();
  QueryCode(-1, "8495", places, answer);
  SentQuery(300, 699, 15);
}

TEST_F(Directory, PlaceNamesEndOnlyAtCommas) {
  struct Case {
    std::string_view names;
    std::vector<std::string> places;
  };
  // Spaces inside a name stay and those around it go, a doubled quote inside a quoted name becomes
  // one, and blank items are dropped, so the third text yields a single place.
  const Case cases[] = {
      {"Нижний Новгород, Дзержинск"_cp, L({"НИЖНИЙ НОВГОРОД"_cp, "ДЗЕРЖИНСК"_cp})},
      {"\"Верхняя Пышма\",\"А \"\"Б\"\"\""_cp, L({"ВЕРХНЯЯ ПЫШМА"_cp, "А \"Б\""_cp})},
      {",,Казань, ,"_cp, L({"КАЗАНЬ"_cp})},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    OnQuery(300, [&](RecordView& q) {
      q.SetI32(185, 1);
      PlaceEntry(q, 193, 506, 0, "8831", c.names);
    });
    std::vector<std::string> places;
    CodeAnswer answer;
    EXPECT_EQ(QueryCode(0, "8831", places, answer), 0);
    EXPECT_EQ(places, c.places);

    // The same names are run through the shorter entries of the places query, so both readers must
    // split them alike.
    OnQuery(300, [&](RecordView& q) {
      q.SetI32(185, 1);
      PlaceEntry(q, 193, 158, 0, "8831", c.names);
    });
    std::vector<std::string> lines;
    EXPECT_EQ(QueryPlaces(0, "%", lines), 0);
    ASSERT_EQ(lines.size(), c.places.size());
    // An empty text gives no lines, and back() on an empty vector is undefined. Otherwise the last
    // line ends with the last name, since lines grow name by name.
    if (!lines.empty()) {
      EXPECT_EQ(ReadCommaList(lines.back()).back(), c.places.back());
    }
  }
}

TEST_F(Directory, CodeThatIsNotAnswered) {
  // Distinct old values reveal any field that an unanswered query overwrites. The places, in
  // contrast, must come back empty in each case.
  CodeAnswer before;
  before.special_numbers = {"a", "b", "c", "d"};
  before.attribute = 7;
  before.value = 8;
  struct Case {
    const char* name;
    std::function<void()> script;
    std::int32_t result;
  };
  const Case cases[] = {
      {"host result", [&] { OnQuery(300, [](RecordView& q) { q.SetI32(28, 12); }); }, 12},
      {"refused", [&] { FailQuery(300, Reply::kRefuse); }, 3},
      {"raises", [&] { FailQuery(300, Reply::kRaise); }, 3},
      {"no entry", [&] { OnQuery(300, [](RecordView& q) {
         // The entry below is filled in, but a count of 0 means it must not be read. The query
         // itself succeeded, so the result is 0.
         q.SetI32(185, 0);
         PlaceEntry(q, 193, 506, 0, "8495", "ГДЕ-ТО"_cp);
       }); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script();
    std::vector<std::string> places{"stale"};
    CodeAnswer answer = before;
    EXPECT_EQ(QueryCode(0, "8495", places, answer), c.result);
    EXPECT_TRUE(places.empty());
    EXPECT_EQ(answer.special_numbers, before.special_numbers);
    EXPECT_EQ(answer.attribute, 7);
    EXPECT_EQ(answer.value, 8);
  }
}

TEST_F(Directory, PlacesGrowOneLinePerMatchingName) {
  OnQuery(300, [](RecordView& q) {
    q.SetI32(185, 2);
    // Two names begin with the typed text, so this entry gives two lines, the second repeating the
    // first name. The code 8495 loses its leading 8.
    PlaceEntry(q, 193, 158, 0, "8495", "Москва,Москва-2,Подольск"_cp);
    // The typed text occurs inside this name but not at its start, so the entry gives no line.
    PlaceEntry(q, 193, 158, 1, "8496", "ПОДМОСКОВЬЕ"_cp);
  });
  std::vector<std::string> lines{"stale"};
  EXPECT_EQ(QueryPlaces(2, "МОСК"_cp, lines), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ReadCommaList(lines[0]), L({"495", "МОСКВА"_cp}));
  EXPECT_EQ(ReadCommaList(lines[1]),
            L({"495", "МОСКВА"_cp, "МОСКВА-2"_cp}));

  RecordView q = SentQuery(300, 16151, 2);
  EXPECT_EQ(q.FixedText(48, 129), "МОСК"_cp);
  EXPECT_EQ(q.I32(177), 0);
  EXPECT_EQ(q.I32(181), 1);
  // 100 entries are asked for although the record has room for 101: 193 + 101 * 158 = 16151. Each
  // of the 101 is stamped with its size.
  EXPECT_EQ(q.I32(185), 100);
  EXPECT_EQ(q.I32(189), 193);
  for (std::size_t i = 0; i < 101; ++i) ASSERT_EQ(q.I32(193 + i * 158), 158) << i;

  // A typed name in lower case finds the same names.
  EXPECT_EQ(QueryPlaces(2, "моск"_cp, lines), 0);
  EXPECT_EQ(lines.size(), 2u);

  // "%" takes every name of every entry.
  EXPECT_EQ(QueryPlaces(2, "%", lines), 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(ReadCommaList(lines[2]),
            L({"495", "МОСКВА"_cp, "МОСКВА-2"_cp, "ПОДОЛЬСК"_cp}));
  EXPECT_EQ(ReadCommaList(lines[3]), L({"496", "ПОДМОСКОВЬЕ"_cp}));
}

TEST_F(Directory, PlacesUseTheHostsTrunkPrefix) {
  On(PT_REQ_PARAMETER, [](RecordView& r) {
    // The host's prefix 810 replaces the 8 of the test above: 81049 becomes 49, while 8495 does
    // not begin with 810 and stays whole.
    if (r.I32(9) == 111) r.SetZText(17, 32768, "810");
  });
  OnQuery(300, [](RecordView& q) {
    q.SetI32(185, 2);
    PlaceEntry(q, 193, 158, 0, "81049", "БЕРЛИН"_cp);
    PlaceEntry(q, 193, 158, 1, "8495", "БЕЛГОРОД"_cp);
  });
  std::vector<std::string> lines;
  EXPECT_EQ(QueryPlaces(0, "БЕ"_cp, lines), 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ReadCommaList(lines[0])[0], "49");
  EXPECT_EQ(ReadCommaList(lines[1])[0], "8495");
}

TEST_F(Directory, PlacesThatAreNotAnswered) {
  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    FailQuery(300, reply);
    std::vector<std::string> lines{"stale"};
    EXPECT_EQ(QueryPlaces(0, "A", lines), 3);
    EXPECT_TRUE(lines.empty());
  }
  OnQuery(300, [](RecordView& q) {
    // A matching entry is present, yet the host result 5 must be returned and the entry ignored.
    q.SetI32(28, 5);
    q.SetI32(185, 1);
    PlaceEntry(q, 193, 158, 0, "8495", "A");
  });
  std::vector<std::string> lines{"stale"};
  EXPECT_EQ(QueryPlaces(0, "A", lines), 5);
  EXPECT_TRUE(lines.empty());
}

// Every list query, answered with far more entries than the record holds and
// with every byte after the header filled (no terminators): only the record's
// entries are read, each text ends inside its own area.
TEST_F(Directory, OverlongAnswersStayInsideTheRecord) {
  struct Case {
    const char* name;
    std::int32_t code;
    std::size_t count_at;
    std::function<std::size_t()> run;  // how many items came out
    std::size_t expected;
  };
  const Case cases[] = {
      {"places", 300, 185, [] {
         std::vector<std::string> lines;
         QueryPlaces(0, "%", lines);
         for (const auto& l : lines) EXPECT_LE(l.size(), 2u + 17 + 129 + 4);
         return lines.size();
       }, 101},
      {"code", 300, 185, [] {
         std::vector<std::string> places;
         CodeAnswer answer;
         QueryCode(0, "8", places, answer);
         // Without a terminator a text ends at the width of its area, here 81 bytes.
         for (const auto& s : answer.special_numbers) EXPECT_EQ(s.size(), 81u);
         EXPECT_EQ(places.size(), 1u);
         // This case returns the length of its one place, not a count, so the 129 expected is the
         // width of the names area.
         return places.empty() ? 0 : places[0].size();
       }, 129},
      {"currencies", 302, 48, [] {
         NamedCodeList list;
         LoadCurrencies(list);
         for (const auto& n : list) EXPECT_EQ(n.name.size(), 33u);
         return list.size();
       }, 101},
      {"zones", 304, 48, [] {
         NamedCodeList list;
         LoadZones(list);
         for (const auto& n : list) EXPECT_EQ(n.name.size(), 257u);
         return list.size();
       }, 101},
      {"subscribers", 305, 466, [] {
         std::vector<std::string> lines;
         QuerySubscribers(0, "A", lines);
         for (const auto& l : lines) {
           auto items = ReadCommaList(l);
           EXPECT_EQ(items.size(), 3u);
           // The size check above does not stop the test, so the items are indexed only when all
           // three are there.
           if (items.size() == 3) {
             EXPECT_EQ(items[0].size(), 65u);
             EXPECT_EQ(items[1].size(), 101u);
           }
         }
         return lines.size();
       }, 101},
      {"phone information", 303, 113, [] {
         std::string text;
         QueryPhoneInfo("1", text);
         return text.size();
       }, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnQuery(c.code, [&](RecordView& q) {
      // The fill starts after the 48-byte header, so the host result at +28 survives. It does
      // cover the offset and size fields of the entries, so the reader cannot depend on the host's
      // values for them.
      q.Fill(48, q.size() - 48, 'W');
      // Set after the fill, which would otherwise overwrite it.
      q.SetI32(c.count_at, 100000);
    });
    EXPECT_EQ(c.run(), c.expected);
  }
}

TEST_F(Directory, CurrenciesAndZones) {
  struct Case {
    const char* name;
    std::int32_t code;
    std::uint32_t size;
    std::size_t entry;
    std::size_t name_width;
    std::function<void(NamedCodeList&)> load;
  };
  const Case cases[] = {
      {"currencies", 302, 4601, 45, 33, LoadCurrencies},
      {"zones", 304, 27225, 269, 257, LoadZones},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Queries of the previous case would make SentQuery count more than one.
    sent.clear();
    OnQuery(c.code, [&](RecordView& q) {
      q.SetI32(48, 2);
      // Both lists share one entry form, with the code at +4 and the name at +8; the entry size
      // and name width differ.
      q.Sub(56, c.entry).SetI32(4, 810);
      q.Sub(56, c.entry).SetFixedText(8, c.name_width, "рубль"_cp);
      q.Sub(56 + c.entry, c.entry).SetI32(4, 840);
      q.Sub(56 + c.entry, c.entry).SetFixedText(8, c.name_width, "Dollar");
    });
    NamedCodeList list{{"stale", 1}};
    c.load(list);
    EXPECT_EQ(list, (NamedCodeList{{std::string("РУБЛЬ"_cp), 810}, {"DOLLAR", 840}}));
    RecordView q = SentQuery(c.code, c.size, 0);
    EXPECT_EQ(q.I32(48), 100);
    EXPECT_EQ(q.I32(52), 56);
    EXPECT_EQ(q.I32(56), static_cast<std::int32_t>(c.entry));
    // The last of the 101 entries is stamped too. The sizes follow: 56 + 101 * 45 = 4601 and 56 +
    // 101 * 269 = 27225.
    EXPECT_EQ(q.I32(56 + 100 * c.entry), static_cast<std::int32_t>(c.entry));

    for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
      FailQuery(c.code, reply);
      list = {{"stale", 1}};
      c.load(list);
      // A failed load returns no code, so an empty list is what the caller gets to see.
      EXPECT_TRUE(list.empty());
    }
  }
}

TEST_F(Directory, PhoneInformation) {
  OnQuery(303, [](RecordView& q) {
    q.SetI32(117, 2);
    q.SetFixedText(121, 101, "Междугородный автомат"_cp);
  });
  std::string text = "old";
  EXPECT_EQ(QueryPhoneInfo("84951112233", text), 2);
  // The text keeps its letter case, unlike the currency, zone and place names.
  EXPECT_EQ(text, "Междугородный автомат"_cp);
  RecordView q = SentQuery(303, 226, 0);
  EXPECT_EQ(q.FixedText(48, 65), "84951112233");
  EXPECT_EQ(q.I32(113), 0);

  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    FailQuery(303, reply);
    text = "old";
    // Failure gives -1 and leaves the old text, where the list queries empty their output.
    EXPECT_EQ(QueryPhoneInfo("1", text), -1);
    EXPECT_EQ(text, "old");
  }
  OnQuery(303, [](RecordView& r) { r.SetI32(28, 4); });
  EXPECT_EQ(QueryPhoneInfo("1", text), -1);
  EXPECT_EQ(text, "old");
}

TEST_F(Directory, SubscriberLines) {
  struct Sub {
    const char* name;
    const char* phones;
    const char* street;
    const char* house;
    const char* flat;
  };
  const std::vector<Sub> subs = {
      {"Иванов И.И.", " 2223344 ", " ул. Ленина ", " 5 ", ""},
      {"Без телефона", "   ", "ул. Мира", "1", "1"},
      {"Петров", "5556677", "ул. Мира", "7", " 12 "},
      {"Сидоров", "1112233", "", "9", "4"},
  };
  std::vector<std::string> utf;  // keeps converted texts alive
  OnQuery(305, [&](RecordView& q) {
    q.SetI32(466, static_cast<std::int32_t>(subs.size()));
    for (std::size_t i = 0; i < subs.size(); ++i) {
      // Entries of 523 bytes start at 474, and room for 101 of them gives the 53297 bytes checked
      // below.
      RecordView e = q.Sub(474 + i * 523, 523);
      e.SetFixedText(4, 101, Utf8ToCp1251(subs[i].name));
      e.SetFixedText(109, 65, subs[i].phones);
      e.SetFixedText(283, 101, Utf8ToCp1251(subs[i].street));
      e.SetFixedText(388, 11, subs[i].house);
      e.SetFixedText(403, 11, subs[i].flat);
    }
  });
  std::vector<std::string> lines{"stale"};
  EXPECT_EQ(QuerySubscribers(3, "ИВ"_cp, lines), 0);
  // Four subscribers give three lines, because the one whose phone is blank is left out.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(ReadCommaList(lines[0]),
            L({"2223344", "Иванов И.И."_cp, "ул. Ленина 5"_cp}));
  // The address joins street, house and flat after trimming; the flat and its label appear only
  // when there is one, as the first line shows.
  EXPECT_EQ(ReadCommaList(lines[1]),
            L({"5556677", "Петров"_cp, "ул. Мира 7 кв. 12"_cp}));
  // Without a street the address is empty, even though house 9 and flat 4 are given.
  EXPECT_EQ(ReadCommaList(lines[2]), L({"1112233", "Сидоров"_cp, ""}));

  RecordView q = SentQuery(305, 53297, 3);
  EXPECT_EQ(q.I32(48), 1);
  EXPECT_EQ(q.FixedText(52, 101), "ИВ"_cp);
  // The area between the typed name and the count must go out zeroed.
  EXPECT_EQ(q.Bytes(153, 466 - 153), std::string(466 - 153, '\0'));
  EXPECT_EQ(q.I32(466), 100);
  EXPECT_EQ(q.I32(470), 474);
  EXPECT_EQ(q.I32(474), 523);

  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    FailQuery(305, reply);
    lines = {"stale"};
    EXPECT_EQ(QuerySubscribers(0, "A", lines), 3);
    EXPECT_TRUE(lines.empty());
  }
}

}  // namespace
}  // namespace roundup
