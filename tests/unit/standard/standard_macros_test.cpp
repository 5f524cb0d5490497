// The standard blank's order texts: macro values with their default and given
// formats and typed values, the macro list, the row of a stored blank, and the
// short texts about the kind and each party.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/regional_settings.h"
#include "base/win1251.h"
#include "commands_fixture.h"
#include "ui/order_categories.h"

namespace roundup::testing {
namespace {

struct Typed {
  std::uint8_t kind = 0;
  std::uint16_t count = 0;
  std::vector<std::uint8_t> data;
};

// The expected texts need the Russian settings that SetUp() installs after the base fixture: the
// decimal comma and the "р." of ALLSUMM come from them.
class StandardMacrosTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    SetRegional(RussianRegionalSettings());
  }
  // The text and the typed value of a macro, with a 64-byte typed area.
  std::string Macro(const std::string& name, const std::string& format = "",
                    Typed* typed = nullptr) {
    // The area is a kind byte, a two-byte count at offset 1 and the data from offset 3. The count
    // goes in as the room on offer, 64, and is read back as the bytes used, so "812" gives 3. The
    // 0xEE start value matches neither kind tested here, 1 or 3, so a kind that was never written
    // shows up.
    std::uint8_t area[3 + 64] = {0xEE};
    const std::uint16_t room = 64;
    std::memcpy(area + 1, &room, 2);
    TypedValueArea view{area, sizeof area};
    std::string text;
    standard_->GetMacroValue(1400, name, text, &view, format);
    if (typed) {
      typed->kind = area[0];
      std::memcpy(&typed->count, area + 1, 2);
      typed->data.assign(area + 3, area + 3 + typed->count);
    }
    return text;
  }
};

TEST_F(StandardMacrosTest, TextMacrosWithTheirArguments) {
  standard_->SetDestPlace(std::string("САНКТ-ПЕТЕРБУРГ"_cp));
  standard_->SetDestCode("812");
  standard_->SetMessage("100%s");
  EXPECT_EQ(Macro("destplace"), "САНКТ-ПЕТЕРБУРГ"_cp);
  // Arguments are picked by index, and each macro puts its own value first: DESTPLACE has the
  // place at 0 and the code at 1, DESTCODE the other way round. A plain %s therefore yields the
  // macro's own value.
  EXPECT_EQ(Macro("DESTPLACE", "%1:s (%0:s)"), "812 (САНКТ-ПЕТЕРБУРГ)"_cp);
  EXPECT_EQ(Macro("DESTCODE", "%s/%s"), "812/САНКТ-ПЕТЕРБУРГ"_cp);
  EXPECT_EQ(Macro("MESSAGE", "%d"), "100%s");  // its own text; a format is ignored
  EXPECT_EQ(Macro("DESTPLACE", "%d"), "");     // a format that fails gives nothing
  Typed typed;
  EXPECT_EQ(Macro("DESTCODE", "", &typed), "812");
  EXPECT_EQ(typed.kind, 1);
  EXPECT_EQ(std::string(typed.data.begin(), typed.data.end()), "812");
  EXPECT_EQ(Macro("NORDER"), "-1");  // the base's macros still answer
}

TEST_F(StandardMacrosTest, ShortTalkInfo) {
  Typed typed;
  // With no talk recorded the macro still writes the typed area, as a text of length 0, so a
  // caller never reads a stale value from it.
  EXPECT_EQ(Macro("SHORTTALKINFO", "", &typed), "");
  EXPECT_EQ(typed.kind, 1);
  EXPECT_EQ(typed.count, 0);

  // 307 seconds are 5 minutes and 7 seconds, shown as 5:07. The 42 seconds of the start time are
  // left out of the default text.
  standard_->SetTalkDuration(307);
  standard_->SetTalkStart(*EncodeDateTime(2001, 9, 24, 17, 10, 42, 0));
  EXPECT_EQ(Macro("SHORTTALKINFO"), "Разговор    5:07с. 24.09.2001 17:10"_cp);
  // Quoted parts are kept for the second pass; YYYY is read as the year.
  EXPECT_EQ(Macro("ShortTalkInfo", std::string("\"%d мин %d с, \"YYYY"_cp)), "5 мин 7 с, 2001"_cp);
}

TEST_F(StandardMacrosTest, AllSummIsMoney) {
  Typed typed;
  // The default format leaves a space after the currency, which a plain %m below does not.
  EXPECT_EQ(Macro("ALLSUMM", "", &typed), "0,00 р. "_cp);
  EXPECT_EQ(typed.kind, 3);
  ASSERT_EQ(typed.count, 8);
  // Starting from -1 proves that the eight bytes copied next really hold the zero sum.
  Money value = -1;
  std::memcpy(&value, typed.data.data(), 8);
  EXPECT_EQ(value, 0);

  // Money counts ten-thousandths, so 125000 is 12.50. The typed value keeps the full number
  // whatever format the text uses.
  standard_->SetOrderSum(125000);
  EXPECT_EQ(Macro("ALLSUMM", "%m", &typed), "12,50 р."_cp);
  std::memcpy(&value, typed.data.data(), 8);
  EXPECT_EQ(value, 125000);

  // This value marks an unknown sum, not a debt. The macro then falls back from kind 3 to an empty
  // text of kind 1, which is how a reader tells "unknown" from the zero sum above.
  standard_->SetOrderSum(-10000);  // no sum known
  EXPECT_EQ(Macro("ALLSUMM", "", &typed), "");
  EXPECT_EQ(typed.kind, 1);
  EXPECT_EQ(typed.count, 0);
}

TEST_F(StandardMacrosTest, MacroListFollowsTheBasesWithNamesIn15Places) {
  const std::string list = StandardBlank::ClassGetMacroList(1400);
  const std::string base = tRMTBlank::ClassGetMacroList(1400);
  // The two extra characters checked are the line break that joins the base's list to this class's
  // own entries.
  ASSERT_EQ(list.compare(0, base.size() + 2, base + "\r\n"), 0);
  // The percent sign counts among the 15 places: SHORTTALKINFO has 13 letters and so gets one
  // space, DESTPLACE has 9 and gets five.
  EXPECT_NE(list.find("\r\n%DESTPLACE     Название вызываемого пункта\r\n"_cp), std::string::npos);
  EXPECT_NE(list.find("\r\n%SHORTTALKINFO Краткая информация о состоявшемся разговоре\r\n"_cp),
            std::string::npos);
  // The last entry ends the list without a line break, so anyone appending to the list has to add
  // one first.
  const std::string last(
      "%ACCOUNTCURR   Наименование валюты лицевого счета"_cp);
  EXPECT_EQ(list.substr(list.size() - last.size()), last);
}

TEST_F(StandardMacrosTest, RowsOfStoredBlanks) {
  LoadOrderCategories();
  const std::string kind = BlankClassOf<StandardBlank>::Instance().GetKindName();
  // The head of a row takes 40 places before the bar.
  auto row = [](std::string_view head, const std::string& tail) {
    return std::string(head) + std::string(40 - head.size(), ' ') + " |" + tail;
  };
  struct Case {
    const char* what;
    std::string text;
    std::string row;
  };
  // Field 7 may list several numbers and the row shows the first, 223. In the second case 8482223
  // loses the trunk 8 and code 482 and leaves 223 beside the place. In the third, 8812223 does not
  // carry code 482, so it is shown whole and without the place. Short calling numbers are padded
  // to 8 places, as 777 shows.
  const Case cases[] = {
      {"open, category 0, no priority",
       std::string("4=0\n5=ТВЕРЬ\n7=223,224\n12=4951112233\n18=1\n"_cp),
       row("4951112233 -> ТВЕРЬ (223)"_cp, kind)},
      {"archived: the number talked, trunk and code taken off",
       std::string("4=1\n5=ТВЕРЬ\n6=482\n7=555\n12=4951112233\n18=84957770000\n19=8482223\n"
                   "99.-1=5\n"_cp),
       row("84957770000 -> ТВЕРЬ (223)"_cp, kind + "-" + std::string("Парольный"_cp))},
      {"annulled to a number of another code",
       std::string("5=ТВЕРЬ\n6=482\n12=777\n19=8812223\n99.-1=6\n61=Срочный\n"_cp),
       row("777      -> 8812223", kind + "-" + std::string("Срочный"_cp))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tCustomMTF5::DescribeStoredWith(BlankClassOf<StandardBlank>::Instance(),
                                              c.text.data(),
                                              static_cast<std::int32_t>(c.text.size())),
              c.row);
  }
  EXPECT_EQ(tCustomMTF5::DescribeStoredWith(BlankClassOf<StandardBlank>::Instance(), nullptr, 5),
            "");
  // The temporary blank asked the host nothing of its own.
  for (const auto& [request, handle] : host_.requests) EXPECT_EQ(handle, 0u) << request;
  FreeOrderCategories();
}

TEST_F(StandardMacrosTest, KindTexts) {
  LoadOrderCategories();
  EXPECT_EQ(standard_->GetKindText(0), "test");
  standard_->SetCategory(2);
  EXPECT_EQ(standard_->GetKindText(1), "Служебный"_cp);
  standard_->SetCategory(0);
  EXPECT_EQ(standard_->GetKindText(1), "");  // no priority service either
  // An unknown index gives three zero bytes, not an empty text. The string is built with an
  // explicit length because a literal would end at the first zero.
  EXPECT_EQ(standard_->GetKindText(9), std::string(3, '\0'));
  FreeOrderCategories();
}

TEST_F(StandardMacrosTest, PartyTexts) {
  standard_->SetDestPlace(std::string("ТВЕРЬ"_cp));
  standard_->SetDestCode("482");
  standard_->SetLocName(std::string("Петров"_cp));
  EXPECT_EQ(standard_->GetPartyText('B', 0), "(482) ТВЕРЬ"_cp);
  EXPECT_EQ(standard_->GetPartyText('A', 0), "");  // no call A
  EXPECT_EQ(standard_->GetPartyText('A', 2), "Петров"_cp);
  EXPECT_EQ(standard_->GetPartyText('C', 0), "");
  EXPECT_EQ(standard_->GetPartyText('A', 3), std::string(3, '\0'));

  // Attaching call A changes what index 0 means for party A: it was empty above and now gives the
  // ordered and the longest talk.
  Call('A', 0x500);
  Activate();
  standard_->SetDestPhones("223");
  struct Case {
    std::int32_t ordered;
    std::int32_t longest;
    std::string text;
  };
  // 600 and 425 seconds read as 10:00 and 7:05. An unlimited talk leaves the part after the slash
  // empty, while an ordered time of -1 drops the slash as well, so 65 gives just 1:05.
  const Case cases[] = {{600, 425, "10:00/7:05"}, {600, kUnlimitedSeconds, "10:00/"},
                        {-1, 65, "1:05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LongestTalk(c.longest);
    // This call has to come first: made second, it would overwrite the ordered time of the case
    // with -1.
    standard_->SetOrderedDuration(-1);  // forgets the cached longest talk
    standard_->tRMTBlank::SetOrderedDuration(c.ordered);  // unclamped
    EXPECT_EQ(standard_->GetPartyText('A', 0), c.text);
  }
}

TEST_F(StandardMacrosTest, PartyTextsFromTheDialAddresses) {
  Call('A', 0x500);
  Call('B', 0x501);
  host_.request_answers[PT_REQ_CALL_DIAL_ADDRESS] = [](RecordView& r) {
    r.SetU8(9, 0);
    // The address block starts at byte 10 of the answer. Party A of an outgoing call is read from
    // offset 12 in it, party B from the length byte at 198 and the text after it.
    r.SetCountedText(10 + 12, 32, "84951112233");
    // A length byte larger than the field is held to the field.
    r.SetU8(10 + 198, 255);
    r.SetBytes(10 + 199, std::string(50, 'x'));
    return true;
  };
  EXPECT_EQ(standard_->GetPartyText('B', 1), std::string(50, 'x'));
  EXPECT_EQ(standard_->GetPartyText('A', 1), "84951112233");  // outgoing: dialled
  // Once the call counts as incoming, party A's number comes from the blank's own request and the
  // dialled address is passed over.
  AnswerRequest(PT_REQ_CALL_INCOMING, 1);
  host_.request_answers[PT_REQ_BLANK_NUMBER_A] = [](RecordView& r) {
    r.SetZText(13, 65, "4957770000");
    return true;
  };
  EXPECT_EQ(standard_->GetPartyText('A', 1), "4957770000");
}

TEST_F(StandardMacrosTest, NumberTexts) {
  EXPECT_EQ(standard_->GetNumberTextB(), "");
  standard_->SetDestPhones("223, 224");
  EXPECT_EQ(standard_->GetNumberTextB(), "223");
  standard_->SetDestCode("482");
  // The trunk 8 is added together with the code: 8, 482 and 223. Without a code the number stood
  // alone.
  EXPECT_EQ(standard_->GetNumberTextB(), "8482223");
  // A number set directly wins over the one built from code and phones. The same holds for party A
  // below, whose listed number gets no prefix.
  standard_->SetNumberB("8482224");
  EXPECT_EQ(standard_->GetNumberTextB(), "8482224");
  standard_->SetLocPhones("4951112233,4951112234");
  EXPECT_EQ(standard_->GetNumberTextA(), "4951112233");
  standard_->SetNumberA("777");
  EXPECT_EQ(standard_->GetNumberTextA(), "777");
}

}  // namespace
}  // namespace roundup::testing
