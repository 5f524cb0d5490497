// The host side of every request layout, byte for byte: each request record is
// written at the offsets of the interface as a module writes it and the
// emulator's answer is read back at those offsets.
#include <functional>

#include "base/win1251.h"
#include "host/wire_format.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

// One request and what its answer must be. The steps run in the order prepare, fill, forward,
// check; fill is skipped when size is 0.
struct LayoutCase {
  const char* name;
  std::uint32_t number;
  std::uint32_t handle;
  std::size_t size;  // 0: no record
  std::function<void(Record&)> fill;
  std::function<void(const Record&, Emulator&)> check;
  std::function<void(Emulator&)> prepare = nullptr;
};

// The literals here are UTF-8 while the records carry Windows-1251, one byte per letter, so
// lengths and cuts are counted after the conversion.
std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// The time the default exchange's clock shows until a test advances it; the order time and the
// call time below both rest on it.
DateTime Clock() { return *ParseDateTime("2024-03-15 10:00:00"); }

// The handles and expected values belong to the default exchange: blanks 1001 and 1002, calls 701
// to 703, session 501, connection 801. A change to that data must be followed here. Offsets are
// written as numbers on purpose, so that a wrong layout constant in the emulator cannot cancel
// itself out.
std::vector<LayoutCase> Cases() {
  auto none = [](Record&) {};
  return {
      {"order number", 0x30001, 1001, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 4711); }},
      {"order time", 0x30002, 1001, 17, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(F64(r, 9), Clock()); }},
      {"tariff key", 0x3001E, 1002, 25,
       [](Record& r) { r.SetI32(9, 8).SetI32(13, -1).SetI32(17, -1); },
       [](const Record& r, Emulator&) {
         // Both fields went in as -1, so 1002 and 1 can only be the host's answer.
         EXPECT_EQ(I32(r, 13), 1002);
         EXPECT_EQ(I32(r, 17), 1);
       }},
      {"party call", 0x3000E, 1001, 14, [](Record& r) { r.view().PutU8(9, 'A'); },
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 10), 701); },
       [](Emulator& e) { e.model().blanks.at(1001).calls['A'] = 701; }},
      {"connection", 0x3000F, 1001, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 801); }},
      {"calling number", 0x3001C, 1001, 82, [](Record& r) { r.SetI32(9, 64); },
       [](const Record& r, Emulator&) { EXPECT_EQ(Text(r, 13, 65), "4951234567"); }},
      {"zone", 0x3001B, 1001, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 1); }},
      {"show message", 0x3000A, 1001, 274,
       [](Record& r) {
         std::string t = Cp("Нет денег");
         // The length counts the terminator: nine letters give 10.
         r.SetI32(9, static_cast<std::int32_t>(t.size() + 1));
         PutText(r, 13, t);
       },
       [](const Record&, Emulator& e) {
         // The model keeps the text as UTF-8, so it is compared with the plain literal and not
         // with Cp().
         EXPECT_EQ(e.model().blanks.at(1001).messages.back(), "Нет денег");
       }},
      {"archive", 0x30015, 1001, 0, none,
       [](const Record&, Emulator& e) { EXPECT_EQ(e.model().blanks.at(1001).archive_requests, 1); }},
      {"call number", 0x2000E, 702, 146, [](Record& r) { r.SetI32(9, 128); },
       [](const Record& r, Emulator&) { EXPECT_EQ(Text(r, 13, 129), "88122345678"); }},
      {"calling-line number", 0x20024, 701, 146, [](Record& r) { r.SetI32(9, 128); },
       [](const Record& r, Emulator&) { EXPECT_EQ(Text(r, 13, 129), "4951234567"); }},
      {"call text cut to capacity", 0x20022, 702, 146, [](Record& r) { r.SetI32(9, 5); },
       [](const Record& r, Emulator&) {
         // With capacity 5 the text takes offsets 13 to 17 and its terminator lands at 18, one
         // byte past the capacity.
         EXPECT_EQ(Text(r, 13, 129), Cp("Исход"));
         EXPECT_EQ(U8(r, 18), 0);
       }},
      {"party letter", 0x20006, 701, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(U8(r, 9), 'A'); },
       [](Emulator& e) { e.model().calls.at(701).party = 'A'; }},
      {"channel", 0x2000D, 702, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 21); }},
      {"incoming", 0x20019, 701, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 1); }},
      {"value C", 0x2000B, 701, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 1); }},
      {"call time from the host clock", 0x2000C, 701, 17, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(F64(r, 9), Clock()); }},
      {"tariff counters: the call's end before its start", 0x20025, 702, 33, none,
       [](const Record& r, Emulator&) {
         EXPECT_EQ(I32(r, 13), 5);
         // The end stands at 17, before the start at 25. The two times must differ for a swap to
         // be noticed, which is what the 90 seconds in the preparation are for.
         EXPECT_EQ(F64(r, 17), AddSeconds(Clock(), 90)) << "released 90 s after the answer";
         EXPECT_EQ(F64(r, 25), Clock()) << "answered";
       },
       [](Emulator& e) {
         e.model().calls.at(702).counters.value = 5;
         // Answered at 10:00:00 and, once the clock has moved 90 seconds, released at 10:01:30.
         // Advancing the clock before the answer would shift both times.
         e.AnswerCall(0, 702);
         e.clock().Advance(90);
         e.ReleaseCall(0, 702);
       }},
      {"set call state", 0x2001C, 702, 13, [](Record& r) { r.SetI32(9, 4); },
       [](const Record&, Emulator& e) { EXPECT_EQ(e.model().calls.at(702).state, 4); }},
      {"integer parameter", 5, 0, 21, [](Record& r) { r.SetI32(9, 1).SetI32(13, 4); },
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 17), 17); }},
      {"text parameter", 5, 0, 32790, [](Record& r) { r.SetI32(9, 111).SetI32(13, 32768); },
       [](const Record& r, Emulator&) { EXPECT_EQ(Text(r, 17, 32769), "8"); }},
      {"channel attribute", 4, 0, 32794,
       [](Record& r) { r.SetI32(9, 21).SetI32(13, 2).SetI32(17, 32768); },
       [](const Record& r, Emulator&) { EXPECT_EQ(Text(r, 21, 32769), Cp("СЛМ")); }},
      {"key replaced and passed on", 1, 0, 16,
       [](Record& r) { r.view().PutU16(9, 113); r.SetI32(11, 4); },
       [](const Record& r, Emulator&) {
         // The key is a 16-bit field at 9, put together here low byte first: 113 went in and 114
         // comes back.
         EXPECT_EQ(U8(r, 9) | (U8(r, 10) << 8), 114);
         EXPECT_EQ(U8(r, 15), 0);
       }},
      {"current session", 3, 0, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 501); }},
      {"number check", 12, 0, 78, [](Record& r) { PutText(r, 9, "100"); },
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 74), -1); }},
      {"session call", 0x10005, 501, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 701); }},
      {"attach call", 0x1000C, 501, 14,
       [](Record& r) { r.view().PutU8(9, 'C'); r.SetI32(10, 703); },
       [](const Record&, Emulator& e) { EXPECT_EQ(e.model().calls.at(703).party, 'C'); }},
      {"connection state", 0x40002, 801, 13, none,
       [](const Record& r, Emulator&) { EXPECT_EQ(I32(r, 9), 0); }},
      {"ending the connection takes it from its blank", 0x4000E, 801, 0, none,
       [](const Record&, Emulator& e) {
         EXPECT_EQ(e.model().blanks.at(1001).connection, 0u);
         EXPECT_NE(e.model().connections.at(801).state, 1) << "1 would be a talk running";
       }},
      {"create user conference", 0x40010, 801, 17, [](Record& r) { r.SetI32(9, -2).SetI32(13, 12); },
       [](const Record& r, Emulator& e) {
         // The field at 9 goes in as -2 and comes back as 1, while the 12 at 13 becomes the base
         // channel of the new conference.
         EXPECT_EQ(I32(r, 9), 1);
         EXPECT_EQ(e.model().connections.at(801).conferences.at(0).base_channel, 12);
       }},
      {"error text by group", 0x50002, 0, 1046, [](Record& r) { r.SetI32(9, 2).SetI32(13, 257); },
       [](const Record& r, Emulator&) {
         EXPECT_EQ(Text(r, 17, 1025), Cp("Исчерпан лимит договора организации"));
       }},
      {"error text for every group, class bits ignored", 0x50002, 0, 1046,
       [](Record& r) { r.SetI32(9, 0).SetI32(13, 0x03000104); },
       [](const Record& r, Emulator&) { EXPECT_EQ(Text(r, 17, 1025), Cp("Лицевой счёт не найден")); }},
  };
}

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Each case is a test of its own with a fresh emulator from ProbeTest, so what one case's
// preparation changes in the model does not reach the next.
class RequestLayout : public ProbeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RequestLayout, AnsweredAtItsOffsets) {
  const LayoutCase& c = GetParam();
  if (c.prepare) c.prepare(emu);
  std::optional<Record> record;
  if (c.size) {
    record.emplace(c.size);
    c.fill(*record);
  }
  Forwarded f = Forward(c.number, c.handle, record ? &*record : nullptr);
  EXPECT_TRUE(f.answer);
  EXPECT_EQ(f.code, 0);
  // Cases without a record look only at the model; the nine-byte record just fills the parameter.
  c.check(record ? *record : Record(9), emu);
  // The streamed part is evaluated only when the expectation fails, that is, when there is a first
  // violation to show.
  EXPECT_TRUE(emu.violations().empty()) << emu.violations().front();
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                           std::string n;
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "calling-line number" becomes
                           // "calling_line_number". The results must stay unique: two cases that
                           // differ only in punctuation would clash.
                           for (char ch : std::string(p.param.name))
                             n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

// The information text: the header states 14 bytes, the capacity at 9 tells
// how far the answer may reach into the module's buffer.
TEST_F(ProbeTest, InformationTextUsesTheCapacityBeyondTheStatedSize) {
  Record r(13 + 32782);
  // The buffer is really 13 + 32782 bytes long and Forward carries all of it; only the size stated
  // in the header is 14. A host that trusted the header here would have almost no room for the
  // text.
  r.SetStatedSize(14).SetI32(9, 32782);
  ASSERT_TRUE(Forward(0x20026, 701, &r).answer);
  std::string expected = Utf8ToCp1251("Абонент просит конференцию с Санкт-Петербургом и Новосибирском");
  // The field that carried the capacity in carries the length of the text out, so the text is
  // compared by that length and not up to a terminator.
  ASSERT_EQ(I32(r, 9), static_cast<std::int32_t>(expected.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes().data()) + 13, expected.size()),
            expected);
  EXPECT_TRUE(emu.violations().empty());
}

// Byte 9 of the answer tells whether an address is there: 1 before any was set, 0 afterwards.
TEST_F(ProbeTest, DialAddressIsKeptByTheCall) {
  Record get(411);
  ASSERT_TRUE(Forward(0x20015, 702, &get).answer);
  EXPECT_EQ(U8(get, 9), 1) << "no dial address yet";
  Record set(411);
  set.SetI32(10, 21);
  PutText(set, 22, "88122345678");
  ASSERT_TRUE(Forward(0x20016, 702, &set).answer);
  Record again(411);
  ASSERT_TRUE(Forward(0x20015, 702, &again).answer);
  EXPECT_EQ(U8(again, 9), 0);
  // Compares all 411 bytes, not just the two fields filled above, so the call must keep the whole
  // record as given. Byte 9 is the exception, since the host fills it in when it answers.
  EXPECT_EQ(again.bytes(), [&] {
    Record expected = set;
    expected.view().PutU8(9, 0);
    return expected.bytes();
  }());
}

// A handle nobody knows is an ordinary refusal. Violations are kept for requests that break the
// interface, as in the next test.
TEST_F(ProbeTest, UnknownHandlesAreRefusedWithoutViolation) {
  Record r(13);
  EXPECT_FALSE(Forward(0x20003, 9999, &r).answer);
  EXPECT_FALSE(Forward(0x30001, 9999, &r).answer);
  EXPECT_TRUE(emu.violations().empty());
}

TEST_F(ProbeTest, RecordsThatBreakTheLayoutAreViolations) {
  Record short_record(12);  // 0x30002 needs 17 bytes for its date-time
  EXPECT_FALSE(Forward(0x30002, 1001, &short_record).answer);
  // Larger than needed is reported but still answered, whereas the 12-byte record above is too
  // short for its field and is refused.
  Record wrong_size(20);  // served, but the size is not the layout's 13
  EXPECT_TRUE(Forward(0x30001, 1001, &wrong_size).answer);
  EXPECT_FALSE(Forward(0x7FFF, 0, nullptr).answer);  // not a request of the interface
  Record garbage(13);
  // 0x7FFFFFFF is the 2147483647 named in the last violation. The 99 at 9 must survive, which
  // shows that nothing was written on the strength of that size.
  garbage.SetStatedSize(0x7FFFFFFF).SetI32(9, 99);
  EXPECT_FALSE(Forward(0x30001, 1001, &garbage).answer) << "never read on a garbage size";
  EXPECT_EQ(I32(garbage, 9), 99);
  // Joined into one text so that the checks depend neither on the order of the violations nor on
  // how many there are.
  std::string all;
  for (const auto& v : emu.violations()) all += v + "\n";
  EXPECT_NE(all.find("0x30002 order time: record of 12 bytes"), std::string::npos) << all;
  EXPECT_NE(all.find("0x30001 order number: record of 20 bytes"), std::string::npos) << all;
  EXPECT_NE(all.find("0x7FFF"), std::string::npos) << all;
  EXPECT_NE(all.find("a record stating 2147483647 bytes"), std::string::npos) << all;
}

// ---- queries -----------------------------------------------------------------

TEST_F(ProbeTest, NumberFormsQuery) {
  Record q = NewQuery(25, 401);
  PutText(q, 56, "84951234567");
  ASSERT_TRUE(Ask(q).answer);
  // NewQuery fills 24 with 1 and 28 with 3, so the zeros are written by the host and mark success.
  EXPECT_EQ(I32(q, 24), 0);
  EXPECT_EQ(I32(q, 28), 0);
  // The text fields follow each other every 69 bytes from the number at 56: 125, 194, 263 and 332.
  EXPECT_EQ(Text(q, 125, 65), "8");
  EXPECT_EQ(Text(q, 263, 65), "8");
  EXPECT_EQ(Text(q, 194, 65), "");
  EXPECT_EQ(Text(q, 332, 65), "7");
}

TEST_F(ProbeTest, DiallingCodeQueryFillsOneEntry) {
  Record q = NewQuery(300, 699);
  PutText(q, 48, "8812");
  // Room for one entry, placed at 193. The entry takes 506 bytes and states that size in its first
  // field, which makes the query 193 + 506 = 699 bytes long.
  q.SetI32(185, 1).SetI32(189, 193);
  ASSERT_TRUE(Ask(q).answer);
  EXPECT_EQ(I32(q, 185), 1);
  EXPECT_EQ(I32(q, 193), 506);
  EXPECT_EQ(Text(q, 193 + 4, 17), "8812");
  EXPECT_EQ(Text(q, 193 + 25, 129), Cp("САНКТ-ПЕТЕРБУРГ,ПЕТЕРГОФ,КРОНШТАДТ"));
  EXPECT_EQ(Text(q, 193 + 158, 81), "060");
  EXPECT_EQ(Text(q, 193 + 413, 81), "8-812-700-00-00");
  EXPECT_EQ(I32(q, 193 + 502), 2);
}

TEST_F(ProbeTest, PlacesByNameQuery) {
  Record q = NewQuery(300, 16151);
  PutText(q, 48, Cp("МОСК"));
  // Entries of 158 bytes from 193, with a capacity of 100. The record has room for one more than
  // that: 193 + 101 * 158 = 16151.
  q.SetI32(181, 1).SetI32(185, 100).SetI32(189, 193);
  ASSERT_TRUE(Ask(q).answer);
  // The capacity field now holds the number found. This is an ASSERT because the checks below read
  // the second entry, which starts at 193 + 158.
  ASSERT_EQ(I32(q, 185), 2);  // 8495 and 8499
  EXPECT_EQ(Text(q, 193 + 4, 17), "8495");
  EXPECT_EQ(Text(q, 193 + 158 + 4, 17), "8499");
  EXPECT_EQ(Text(q, 193 + 158 + 25, 129), Cp("МОСКВА,ЗЕЛЕНОГРАД"));
}

TEST_F(ProbeTest, CurrencyZoneAndSubscriberLists) {
  Record cur = NewQuery(302, 4601);
  // The three lists work alike: capacity and entry offset go in, and the count replaces the
  // capacity. Each record holds 101 entries for a capacity of 100: 56 + 101 * 45 = 4601, 56 + 101
  // * 269 = 27225 and 474 + 101 * 523 = 53297.
  cur.SetI32(48, 100).SetI32(52, 56);
  ASSERT_TRUE(Ask(cur).answer);
  EXPECT_EQ(I32(cur, 48), 3);
  EXPECT_EQ(I32(cur, 56 + 4), 810);
  EXPECT_EQ(Text(cur, 56 + 8, 33), Cp("Рубль"));
  EXPECT_EQ(I32(cur, 56 + 45 + 4), 840);

  Record zones = NewQuery(304, 27225);
  zones.SetI32(48, 100).SetI32(52, 56);
  ASSERT_TRUE(Ask(zones).answer);
  EXPECT_EQ(I32(zones, 48), 4);
  // The second zone: entries are 269 bytes long and the name stands 8 bytes into each.
  EXPECT_EQ(Text(zones, 56 + 269 + 8, 257), Cp("Внутризоновая"));

  Record subs = NewQuery(305, 53297);
  subs.SetI32(48, 1).SetI32(466, 100).SetI32(470, 474);
  PutText(subs, 52, Cp("Петров"));
  ASSERT_TRUE(Ask(subs).answer);
  ASSERT_EQ(I32(subs, 466), 2);
  EXPECT_EQ(Text(subs, 474 + 4, 101), Cp("Петров Иван Сергеевич"));
  // The second subscriber, 523 bytes after the first; several numbers share one field, separated
  // by commas.
  EXPECT_EQ(Text(subs, 474 + 523 + 109, 65), "4951234567,4957654321");
  EXPECT_EQ(Text(subs, 474 + 283, 101), Cp("ул. Тверская"));
  EXPECT_EQ(Text(subs, 474 + 388, 11), "12");
  EXPECT_EQ(Text(subs, 474 + 403, 11), "5");
}

TEST_F(ProbeTest, PhoneInformationAndItsMiss) {
  Record q = NewQuery(303, 226);
  PutText(q, 48, "4959999999");
  ASSERT_TRUE(Ask(q).answer);
  EXPECT_EQ(I32(q, 117), 2);
  EXPECT_EQ(Text(q, 121, 101), Cp("Организация, безлимитный счёт"));
  Record miss = NewQuery(303, 226);
  PutText(miss, 48, "000");
  // The callback answers true even for a number that is not found. The failure is told by the
  // query's own field at 28, so the answer alone does not say whether there is data.
  ASSERT_TRUE(Ask(miss).answer);
  EXPECT_NE(I32(miss, 28), 0) << "a miss is a failed query";
}

}  // namespace
}  // namespace roundup::host::testing
