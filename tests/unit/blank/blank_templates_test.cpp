/*
 * Checks how a blank's fields become macro values for printed forms. GetMacroValue takes a macro
 * name and a format and fills a string; given a typed area, it can also store a kind, a count and
 * raw data there. The tests cover the formats first, then the limits of the typed area, then the
 * two outer routes: the GetMacroText function and the PT_MSG_MACRO_VALUE message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/win1251.h"
#include "blank/rmt_blank.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "platform/clock.h"
#include "support/module_fixture.h"

namespace roundup::testing {
namespace {

// Goes through the registered class, so its own macro texts apply as well. The caller owns the
// object, and keys missing from the text take their loading defaults.
std::unique_ptr<tRMTBlank> Detached(const std::string& fields) {
  std::unique_ptr<tRMTBlank> blank(Plugin().BlankClass->Create(0, 0, -1, -1));
  blank->LoadFields(fields);
  return blank;
}

std::string Macro(tRMTBlank& blank, const std::string& name, const std::string& format = "") {
  // Starts with junk so that an expected empty result proves the string was cleared, even for an
  // unknown name.
  std::string text = "junk";
  blank.GetMacroValue(2400, name, text, nullptr, format);
  return text;
}

TEST(BlankMacros, TextsFollowTheirFormats) {
  auto blank = Detached(
      "1=-1\r\n2=18991230000000\r\n3=20051008143005\r\n99.-1=5\r\n99.-10=17\r\n14=3725\r\n"
      "H.Count=2\r\nH.0=H2005100823\r\nH.1=I5959late\r\n");
  // Names ignore letter case, and a zero date prints as nothing. The default time format drops the
  // seconds. 3725 seconds split into 1, 2 and 5; "%1:d" picks the hours by index, and specifiers
  // without an index carry on from there, so both long formats give 1:02:05.
  struct Case {
    const char* name;
    const char* format;
    const char* text;
  } cases[] = {
      {"NORDER", "", "-1"},
      {"norder", "%6d", "    -1"},
      {"ORDERTIME", "", ""},
      {"ProcTime", "", "08.10.2005 14:30"},
      {"PROCTIME", "HH:NN:SS", "14:30:05"},
      {"CLOSETIME", "", ""},
      {"ZAKDUR", "", "3725"},
      {"ZAKDUR", "%1:d:%2:2.2d:%3:2.2d", "1:02:05"},
      {"ZAKDUR", "%1:d:%2.2d:%2.2d", "1:02:05"},
      {"FIRSTOPER", "", "17"},
      {"LASTOPER", "", ""},
      {"UNKNOWN", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Macro(*blank, c.name, c.format), c.text) << c.name;
  EXPECT_EQ(Macro(*blank, "STATUS"), std::string("Архивирован"_cp));
  EXPECT_EQ(Macro(*blank, "PAYMTYPE"), std::string("Конференц-связь"_cp));
  EXPECT_EQ(Macro(*blank, "HISTORY"), std::string("08 октября 2005\r\n  23:59:59 late\r\n"_cp));

  // State 3 has no status text and a duration of -1 prints as nothing, unlike the order number,
  // which prints its -1.
  auto other = Detached("99.-1=3\r\n14=-1\r\n");
  EXPECT_EQ(Macro(*other, "STATUS"), "");
  EXPECT_EQ(Macro(*other, "ZAKDUR"), "");
}

// A typed area: kind, 16-bit room in / count out, data.
struct Area {
  std::uint8_t bytes[16];
  explicit Area(std::uint16_t room) {
    // The 0xAA filling marks bytes that were not written; the checks below look for it just past
    // the data and in the kind byte.
    std::memset(bytes, 0xAA, sizeof bytes);
    std::memcpy(bytes + 1, &room, 2);
  }
  std::uint16_t Count() const {
    std::uint16_t n;
    std::memcpy(&n, bytes + 1, 2);
    return n;
  }
};

TEST(BlankMacros, TypedValuesAreCutToTheirRoom) {
  auto blank = Detached("1=-1\r\n2=18991230000000\r\n14=3725\r\n");
  std::string text;
  // A number has kind 2 and takes four of the eight bytes offered, starting at offset 3.
  Area number(8);
  TypedValueArea a{number.bytes, sizeof number.bytes};
  blank->GetMacroValue(2400, "ZAKDUR", text, &a, "");
  EXPECT_EQ(number.bytes[0], 2);
  EXPECT_EQ(number.Count(), 4);
  std::int32_t value;
  std::memcpy(&value, number.bytes + 3, 4);
  EXPECT_EQ(value, 3725);

  // Text has kind 1 and is cut to two bytes, at 3 and 4, with no zero added: byte 5 keeps its
  // filling.
  Area cut(2);
  TypedValueArea c{cut.bytes, sizeof cut.bytes};
  blank->GetMacroValue(2400, "PAYMTYPE", text, &c, "");
  EXPECT_EQ(cut.bytes[0], 1);
  EXPECT_EQ(cut.Count(), 2);
  EXPECT_EQ(cut.bytes[5], 0xAA);

  Area empty(8);
  TypedValueArea e{empty.bytes, sizeof empty.bytes};
  blank->GetMacroValue(2400, "ORDERTIME", text, &e, "");
  EXPECT_EQ(empty.bytes[0], 1);
  EXPECT_EQ(empty.Count(), 0);

  // An area smaller than its stated room is never written past its end.
  Area tiny(200);
  // Five bytes less the three-byte head leave two for data, whatever the stated 200 says.
  TypedValueArea t{tiny.bytes, 5};
  blank->GetMacroValue(2400, "PAYMTYPE", text, &t, "");
  EXPECT_EQ(tiny.Count(), 2);
  EXPECT_EQ(tiny.bytes[5], 0xAA);

  // HISTORY leaves the typed area alone, even its kind byte.
  Area untouched(8);
  TypedValueArea u{untouched.bytes, sizeof untouched.bytes};
  blank->GetMacroValue(2400, "HISTORY", text, &u, "");
  EXPECT_EQ(untouched.bytes[0], 0xAA);
}

TEST(BlankMacros, MacroTextCopiesOnlyWhenTheTextFitsWithItsZero) {
  auto blank = Detached("14=3725\r\n");
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // "3725" needs five bytes with its zero, so 4 leaves the buffer untouched and 5 copies it.
  std::int32_t length = 4;
  GetMacroText(2400, blank.get(), "zakdur", &length, buffer, "");
  EXPECT_EQ(length, 4);
  EXPECT_EQ(buffer[0], 'x');
  length = 5;
  GetMacroText(2400, blank.get(), "zakdur", &length, buffer, "");
  EXPECT_STREQ(buffer, "3725");
  EXPECT_EQ(Plugin().MacroText, &GetMacroText);
}

using MacroMessages = StartedModule;

TEST_F(MacroMessages, TypedValueTravelsInTheHostsRecord) {
  std::uint32_t handle = CreateBlank();
  Record r(80);
  r.SetI32(9, static_cast<std::int32_t>(handle));
  // Only the six letters are copied; the zero after them comes from the record's initial contents.
  std::memcpy(static_cast<char*>(r.data()) + 13, "ZakDur", 6);
  // The area begins at 66, as stated at 58, and spans ten bytes: a three-byte head and seven for
  // data. Its value therefore lands at 69.
  r.SetI32(54, 10);
  r.SetI32(58, 66);
  r[67] = 7;  // room of the data part
  r.SetI32(62, 2400);
  ModuleRegistry()->FindBlank(handle)->SetOrderedDuration(90);
  std::int32_t result = -5;
  // The object argument is 0 because the record itself names the blank, at offset 9.
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_MACRO_VALUE, r.data(), &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r[66], 2);
  EXPECT_EQ(r[67], 4);
  EXPECT_EQ(r.I32(69), 90);
}

}  // namespace
}  // namespace roundup::testing
