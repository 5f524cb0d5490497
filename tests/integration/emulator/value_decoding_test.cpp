// Values in transcripts and scenarios by their type: typed values written for
// properties and stored fields, field-text keys named and decoded with the
// history, and the states explained.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "base/win1251.h"
#include "host/catalog.h"
#include "host/exchange_file.h"
#include "host/field_text_notes.h"
#include "host/message_description.h"
#include "host/record_decoder.h"
#include "host/scenario_player.h"
#include "host/typed_value.h"
#include "host/wire_format.h"

namespace roundup::host::testing {
namespace {

// Checks both directions of value handling: typed text such as "int:5" turned into property bytes
// or stored field text, and bytes, field-text lines and message layouts turned back into readable
// notes. The tests call the conversion functions directly, except one that plays a scenario
// against an emulator to see a blank's stored text change. Read copies property bytes into a plain
// value; a size mismatch fails the test, but the copy stays within the shorter of the two sizes.
template <typename T>
T Read(const std::string& bytes) {
  T v{};
  EXPECT_EQ(bytes.size(), sizeof v);
  std::memcpy(&v, bytes.data(), std::min(bytes.size(), sizeof v));
  return v;
}

TEST(TypedValues, PropertyDataByType) {
  std::string error;
  EXPECT_EQ(Read<std::int32_t>(*PropertyValueBytes("int:-90", &error)), -90);
  EXPECT_EQ(Read<double>(*PropertyValueBytes("time:2024-03-15 10:00:00", &error)),
            *ParseDateTime("2024-03-15 10:00:00"));
  EXPECT_DOUBLE_EQ(Read<double>(*PropertyValueBytes("money:12.5", &error)), 12.5);
  // Text travels as CP1251 with a terminating zero byte, so the expected bytes are one longer than
  // the encoded name.
  EXPECT_EQ(*PropertyValueBytes("text:Иванов", &error), Utf8ToCp1251("Иванов") + std::string(1, '\0'));
  const std::string party = *PropertyValueBytes("party:75,B", &error);
  // A party value is a four-byte number followed by one letter, so "75,B" takes 5 bytes. The size
  // is asserted first because the lines below index into the string.
  ASSERT_EQ(party.size(), 5u);
  EXPECT_EQ(Read<std::int32_t>(party.substr(0, 4)), 75);
  EXPECT_EQ(party[4], 'B');
  // No prefix: not a typed value (a room or a plain text), and no error.
  EXPECT_FALSE(PropertyValueBytes("8", &error));
  // The empty error is what tells plain text from a malformed typed value, since both return
  // nothing.
  EXPECT_TRUE(error.empty());
  // A known prefix commits the text to its type: a missing number, a fraction for an int, month
  // 13, a non-finite amount, and a party without a letter or with two are refused rather than
  // taken as plain text.
  for (const char* bad : {"int:", "int:1.5", "time:2024-13-01", "money:nan", "money:inf", "party:75", "party:75,BC"}) {
    EXPECT_FALSE(PropertyValueBytes(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(TypedValues, StoredFieldsAsTheModuleWritesThem) {
  std::string error;
  EXPECT_EQ(*StoredFieldValue("int:-1", &error), "-1");
  // Stored times are 14 digits without separators, and the amount below gets five decimals.
  EXPECT_EQ(*StoredFieldValue("time:2005-10-08 14:30:05", &error), "20051008143005");
  EXPECT_EQ(*StoredFieldValue("money:12.5", &error), "12.50000");
  // Text without a prefix is passed through here, whereas PropertyValueBytes returns nothing for
  // it.
  EXPECT_EQ(*StoredFieldValue("Невский 1", &error), "Невский 1");
  // Stored text keeps one key per line, so a line break inside a value would split it.
  EXPECT_FALSE(StoredFieldValue("text:two\nlines", &error));
}

TEST(TypedValues, SetBlankFieldRewritesOneKeyOfTheStoredText) {
  Emulator emu(DefaultExchange());
  // The blank holds CP1251 with CRLF line ends while the scenario is written in UTF-8, so the
  // comparison below converts back first.
  emu.model().blanks.at(1001).stored_text = Utf8ToCp1251("2=20240101000000\r\n5=Москва\r\n");
  std::ostringstream out;
  ScenarioPlayer player(emu, out);
  Scenario s = ParseScenario(
      "set blank 1001 field 23 money:12.5 zone 3 field 5 \"text:Санкт-Петербург\"\n"
      "set blank 1001 field 2 \"time:2024-03-15 10:00:00\" field 99.-1 int:5\n",
      "t");
  ASSERT_TRUE(s.ok()) << s.errors[0];
  ASSERT_TRUE(player.Play(s).ok()) << out.str();
  // Keys 2 and 5 keep their places and get new values, while 23 and 99.-1, absent before, follow
  // them. The zone given between two fields goes to the blank itself, not into its text.
  EXPECT_EQ(Cp1251ToUtf8(emu.model().blanks.at(1001).stored_text),
            "2=20240315100000\r\n5=Санкт-Петербург\r\n23=12.50000\r\n99.-1=5\r\n");
  EXPECT_EQ(emu.model().blanks.at(1001).zone, 3);
}

TEST(FieldTextNotes, KeysAreNamedAndValuesDecoded) {
  // A zero date (1899-12-30) and an empty value both read as not set. The value of key 3 has 13
  // digits instead of 14 and is unreadable. State 7 has no known meaning and stays a bare number,
  // and a line with an unknown key or no equals sign gets an empty note.
  const std::map<std::string, std::string> cases = {
      {"2=20051008143005", "order time: 2005-10-08 14:30:05"},
      {"50=18991230000000", "execution time: not set"},
      {"99.-12=", "close time: not set"},
      {"3=2005130814300", "ordered talk time: unreadable, read as the key's default"},
      {"99.-1=5", "state: 5 (archived)"},
      {"99.-1=7", "state: 7"},
      {"14=-1", "ordered duration: none"},
      {"23=12.50000", "order sum, amount"},
      {"ExecTime=20050101000000", "execution time (older key): 2005-01-01 00:00:00"},
      {"17.1=вторая", "message line 1"},
      {"p2=88121234567", "phone of party 2"},
      {"dur1=75", "talk seconds of party B"},
      {"99.1=84951234567", "payer's phone"},
      {"zz=1", ""},
      {"no equals sign", ""},
  };
  for (const auto& [line, note] : cases) EXPECT_EQ(FieldTextNotes({line})[0], note) << line;
}

TEST(FieldTextNotes, HistoryLinesByKindTimeAndText) {
  // An entry carries only minutes and seconds and takes its hour from the nearest hour line above:
  // I5958 after hour 09 gives 09:59:58, and I0001 after hour 10 gives 10:00:01. The lines must
  // therefore be passed together and in order. An equals sign inside the entry's text stays part
  // of it, and a bad line still yields a note, so notes match lines by index.
  auto notes = FieldTextNotes({"H.Count=4", "H.0=H2024031509", "H.1=I5958Создан", "H.2=H2024031510",
                               "H.3=I0001a|b=c", "H.4=Ixx01skipped", "H.5=H2024131010"});
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "history lines", "history: hour 2024-03-15 09:00",
                       "history: entry at 2024-03-15 09:59:58: Создан", "history: hour 2024-03-15 10:00",
                       "history: entry at 2024-03-15 10:00:01: a|b=c", "history: unreadable entry, skipped",
                       "history: unreadable hour line, skipped"}));
}

TEST(ValueDecoding, AnsweredPropertiesAndStatesByTheirMeaning) {
  struct Case {
    const char* property;
    const char* data;
    const char* shown;
  };
  // The prefix decides which bytes are written and the property number how they are read back: 6
  // under property 14 becomes "6 (annulled)". The date 1899-12-30 is day zero, hence "0 (not
  // set)".
  for (Case c : {Case{"14", "int:6", "data = 6 (annulled)"},
                 Case{"2", "time:2024-03-15 10:00:00", "data = 2024-03-15 10:00:00"},
                 Case{"16", "time:1899-12-30", "data = 0 (not set)"},
                 Case{"13", "money:12.5", "data = 12.5000"},
                 Case{"17", "party:75,B", "data = 75 s, party B"}}) {
    bool none = false;
    std::string error;
    auto r = BuildMessageRecord(0x30002, {std::string("property=") + c.property, std::string("data=") + c.data},
                                {}, &none, &error);
    ASSERT_TRUE(r) << error;
    auto lines = DecodeFields(FindMessage(0x30002)->layout, r->bytes(), Dir::kAnswer);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.shown), lines.end()) << c.shown << " in " << lines[0];
  }
  EXPECT_EQ(ConferenceStateText(-2), "-2 (no conference of the switch)");
  EXPECT_EQ(ConferenceStateText(3), "3 (the switch conference with this id)");
}

TEST(DescribeMessage, ListsTheFieldsByNumberOrName) {
  auto by_number = DescribeMessage("0x30003");
  ASSERT_TRUE(by_number);
  EXPECT_NE(by_number->find("message 0x30003 set property"), std::string::npos) << *by_number;
  EXPECT_NE(by_number->find("property data area"), std::string::npos) << *by_number;
  // Name lookup accepts a dash or a space between the words and ignores case, giving the same text
  // as the number.
  EXPECT_EQ(DescribeMessage("set-property"), by_number);
  EXPECT_EQ(DescribeMessage("Set Property"), by_number);
  // A message without a record still has a description; only an unknown number or name gives an
  // empty result.
  EXPECT_NE(DescribeMessage("0x30016")->find("no record"), std::string::npos);
  EXPECT_FALSE(DescribeMessage("0x99999"));
  EXPECT_FALSE(DescribeMessage("fly"));
}

}  // namespace
}  // namespace roundup::host::testing
