/*
 * Pins the stored text of the standard blank: which keys are written, in what form, and how good,
 * bad, missing and older values are read. Each test runs under Russian regional settings and under
 * settings with a decimal point, because the stored form must not follow the operator's locale.
 * The usual path is to set fields, save them to key=value lines, load those into a new blank and
 * compare. Keys about the zone may also ask the host, so some tests prepare its answer first.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/key_value_lines.h"
#include "base/regional_settings.h"
#include "standard_fixture.h"

namespace roundup::testing {
namespace {

// Regional settings with a point for decimals, beside the Russian comma.
RegionalSettings PointSettings() {
  RegionalSettings s = RussianRegionalSettings();
  s.decimal_separator = ".";
  return s;
}

class StandardFieldsTest : public StandardTest,
                           public ::testing::WithParamInterface<bool /*russian*/> {
 protected:
  void SetUp() override {
    StandardTest::SetUp();
    // Comes after the base's SetUp, so that the parameter has the last word on the settings.
    SetRegional(GetParam() ? RussianRegionalSettings() : PointSettings());
  }
  void TearDown() override {
    // The settings are shared by the whole process; left as they are, the point variant would leak
    // into later tests.
    SetRegional(RussianRegionalSettings());
    StandardTest::TearDown();
  }
  // Saves the blank anew and returns the value under key_, so key_ has to be set before the call.
  std::string Saved(StandardBlank& blank) { return KeyValueLines(blank.SaveFields()).Get(key_); }
  // Loads into a new blank, so a field the text does not carry shows its default and not a
  // leftover.
  std::unique_ptr<StandardBlank> Loaded(const std::string& text) {
    std::unique_ptr<StandardBlank> blank(MakeBlank(kKeyHigh, kKeyLow));
    blank->LoadFields(text);
    return blank;
  }
  std::string key_;
};

// Every key of the standard blank: a value set, the exact text written, and that
// reading it back gives the same field.
struct KeyCase {
  const char* key;
  std::function<void(StandardBlank&)> set;
  const char* written;
  std::function<std::string(StandardBlank&)> read;
  const char* reads = nullptr;  // what is read back, when not the value set
};

TEST_P(StandardFieldsTest, EveryKeyWritesItsFormAndReadsBack) {
  AnswerRequest(PT_REQ_BLANK_ZONE, 7);
  // Amounts are kept in ten-thousandths and written with five decimals: 1234567 becomes 123.45670
  // and 1 becomes 0.00010, with a point under both settings. Key "26" has no setter; its 7 is the
  // host's answer from above.
  const KeyCase cases[] = {
      {"4", [](StandardBlank& b) { b.SetCategory(3); }, "3",
       [](StandardBlank& b) { return std::to_string(b.GetCategory()); }},
      {"5", [](StandardBlank& b) { b.SetDestPlace("  MOSCOW "); }, "MOSCOW",
       [](StandardBlank& b) { return b.GetDestPlace(); }, "MOSCOW"},
      {"6", [](StandardBlank& b) { b.SetDestCode("495"); }, "495",
       [](StandardBlank& b) { return b.GetDestCode(); }},
      {"7", [](StandardBlank& b) { b.SetDestPhones("111, 222"); }, "111,222",
       [](StandardBlank& b) { return b.GetDestPhones(); }},
      {"8", [](StandardBlank& b) { b.SetDestName("Ivanov"); }, "Ivanov",
       [](StandardBlank& b) { return b.GetDestName(); }},
      {"9", [](StandardBlank& b) { b.SetDestAddress("Lenina 1"); }, "Lenina 1",
       [](StandardBlank& b) { return b.GetDestAddress(); }},
      {"12", [](StandardBlank& b) { b.SetLocPhones("333"); }, "333",
       [](StandardBlank& b) { return b.GetLocPhones(); }},
      {"13", [](StandardBlank& b) { b.SetLocName("Petrov"); }, "Petrov",
       [](StandardBlank& b) { return b.GetLocName(); }},
      {"18", [](StandardBlank& b) { b.SetNumberA("84951"); }, "84951",
       [](StandardBlank& b) { return b.GetNumberA(); }},
      {"19", [](StandardBlank& b) { b.SetNumberB("84952"); }, "84952",
       [](StandardBlank& b) { return b.GetNumberB(); }},
      {"20", [](StandardBlank& b) { b.SetTalkStart(At(10, 5, 7)); }, "20240501100507",
       [](StandardBlank& b) { return std::to_string(b.GetTalkStart() == At(10, 5, 7)); }},
      {"21", [](StandardBlank& b) { b.SetTalkEnd(At(10, 9, 0)); }, "20240501100900",
       [](StandardBlank& b) { return std::to_string(b.GetTalkEnd() == At(10, 9, 0)); }},
      {"22", [](StandardBlank& b) { b.SetTalkDuration(233); }, "233",
       [](StandardBlank& b) { return std::to_string(b.GetTalkDuration()); }},
      {"23", [](StandardBlank& b) { b.SetOrderSum(1234567); }, "123.45670",
       [](StandardBlank& b) { return std::to_string(b.GetOrderSum()); }},
      {"24", [](StandardBlank& b) { b.SetSumA(125000); }, "12.50000",
       [](StandardBlank& b) { return std::to_string(b.GetSumA()); }},
      {"25", [](StandardBlank& b) { b.SetSumB(1); }, "0.00010",
       [](StandardBlank& b) { return std::to_string(b.GetSumB()); }},
      {"26", [](StandardBlank&) {}, "7", [](StandardBlank& b) { return std::to_string(b.GetZoneId()); }},
      {"99.0", [](StandardBlank& b) { b.SetAccountBound(0x81); }, "1",
       [](StandardBlank& b) { return std::to_string(b.GetAccountBound()); }, "1"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    key_ = c.key;
    std::unique_ptr<StandardBlank> blank(MakeBlank(kKeyHigh, kKeyLow));
    c.set(*blank);
    const std::string text = blank->SaveFields();
    EXPECT_EQ(Saved(*blank), c.written);
    // Normally the loaded blank must read the same as the one that was set. The account bound
    // differs: 0x81 goes in, but 1 is stored and read back.
    EXPECT_EQ(c.read(*Loaded(text)), c.reads ? c.reads : c.read(*blank));
  }
}

TEST_P(StandardFieldsTest, DefaultsAndWhatIsNotWritten) {
  AnswerRequest(PT_REQ_BLANK_ZONE, 7);
  const KeyValueLines fresh(standard_->SaveFields());
  EXPECT_EQ(fresh.Get("4"), "-1");  // a category of none is written
  EXPECT_EQ(fresh.Get("30"), "0");
  EXPECT_EQ(fresh.Get("99.-5"), "-1");
  EXPECT_EQ(fresh.Get("62"), "0");
  EXPECT_EQ(fresh.Get("63"), "0");
  // Empty texts, zero amounts and unset times leave no line at all, unlike the keys above, which
  // are written even at their defaults.
  for (const char* absent : {"5", "7", "15", "16", "17.Count", "20", "22", "23", "24", "25",
                             "27", "61", "99.-6", "99.-7.Count", "F.Count"})
    EXPECT_FALSE(fresh.Has(absent)) << absent;

  // A negative amount is left out on saving, though the reader accepts one. A name of spaces alone
  // counts as empty.
  standard_->SetSumA(-5);
  standard_->SetDestName("   ");
  const KeyValueLines negative(standard_->SaveFields());
  EXPECT_FALSE(negative.Has("24"));
  EXPECT_FALSE(negative.Has("8"));

  auto empty = Loaded("");
  EXPECT_EQ(empty->GetCategory(), 0);  // missing "4" reads 0, not -1
  EXPECT_EQ(empty->GetCurrencyCode(), -1);
}

TEST_P(StandardFieldsTest, BadValuesFallBackToDefaults) {
  // A number must be valid as a whole: "9z" is not read as 9, nor "1.5" as 1 for a duration. The
  // date has month 13 and reads as no time. For amounts, 12,5 gives 125000 and -3.5 gives -35000.
  auto blank = Loaded("4=x\r\n20=20241399000000\r\n22=1.5\r\n23=abc\r\n24=12,5\r\n25=-3.5\r\n"
                      "26=\r\n30=9z\r\n99.-5=q\r\n62=\r\n");
  EXPECT_EQ(blank->GetCategory(), 0);
  EXPECT_EQ(blank->GetTalkStart(), 0);
  EXPECT_EQ(blank->GetTalkDuration(), 0);
  EXPECT_EQ(blank->GetOrderSum(), 0);
  EXPECT_EQ(blank->GetSumA(), 125000);  // a stored comma is accepted
  EXPECT_EQ(blank->GetSumB(), -35000);
  EXPECT_EQ(blank->CodeAttribute(), 0);
  // The default of the currency code is -1 and not 0, so a bad value reads as no currency, just
  // like a missing one.
  EXPECT_EQ(blank->GetCurrencyCode(), -1);
  EXPECT_EQ(blank->PriorServValue(), 0);
}

TEST_P(StandardFieldsTest, MessageLinesAndOlderKeys) {
  key_ = "17.Count";
  standard_->SetMessage("one\r\ntwo\r\nthree");
  const KeyValueLines saved(standard_->SaveFields());
  EXPECT_EQ(saved.Get("17.Count"), "3");
  EXPECT_EQ(saved.Get("17.0"), "one");
  EXPECT_EQ(saved.Get("17.2"), "three");
  EXPECT_EQ(Loaded(saved.Text())->GetMessage(), "one\r\ntwo\r\nthree");
  // The count decides how many lines are read: with 0, the line that is present is ignored.
  EXPECT_EQ(Loaded("17.Count=0\r\n17.0=x\r\n")->GetMessage(), "");

  struct Older {
    const char* text;
    const char* prior;
    std::int32_t value;
    std::int32_t flags;
  };
  // The first text has only the older names, which still fill the fields. In the second, both
  // generations are present and the newer keys win: "61" over PriorService, and "62" with 6 over
  // 4.
  const Older older[] = {
      {"PriorService=VIP\r\nPriorServValue=4\r\nServFlagsValue=1\r\n", "VIP", 4, 1},
      {"PriorService=VIP\r\n61=NEW\r\nPriorServValue=4\r\n62=6\r\n", "NEW", 6, 0},
  };
  for (const Older& o : older) {
    auto blank = Loaded(o.text);
    EXPECT_EQ(blank->PriorService(), o.prior);
    EXPECT_EQ(blank->PriorServValue(), o.value);
    EXPECT_EQ(blank->ServFlagsValue(), o.flags);
    const KeyValueLines again(blank->SaveFields());
    // The older name may not be saved on its own: if it appears, "61" has to carry a value as
    // well.
    EXPECT_FALSE(again.Has("PriorService") && again.Get("61").empty());
  }

  auto info = Loaded("99.-7.Count=2\r\n99.-7.0=<b>\r\n99.-7.1=</b>\r\n");
  EXPECT_EQ(info->StoredInfoText(), "<b>\r\n</b>");
  // The information text is read from older blanks but not written again, so saving drops it.
  EXPECT_FALSE(KeyValueLines(info->SaveFields()).Has("99.-7.Count"));
}

TEST_P(StandardFieldsTest, InfoValuesTravelWithTheBlank) {
  auto blank = Loaded("F.Count=2\r\nF.0=Account_Status=ACTIVE\r\nF.1=Account_Summ=1=2\r\n");
  // Only the first "=" after the list key splits name from value, so the value keeps its own "=".
  // The name is found whatever its case, but is saved as it was spelled.
  EXPECT_EQ(blank->InfoValues().Get("ACCOUNT_SUMM"), "1=2");
  const KeyValueLines saved(blank->SaveFields());
  EXPECT_EQ(saved.Get("F.Count"), "2");
  EXPECT_EQ(saved.Get("F.0"), "Account_Status=ACTIVE");
}

TEST_P(StandardFieldsTest, ZoneKeysWithoutATariffKeyAskNothing) {
  std::unique_ptr<StandardBlank> keyless(MakeBlank(-1, -1));
  keyless->LoadFields("26=42\r\n27=CENTRE\r\n99.-6=RUB \r\n");
  host_.request_answers[PT_REQ_BLANK_TARIFF_KEY] = [](RecordView&) { return false; };
  const KeyValueLines saved(keyless->SaveFields());
  // With no tariff key there is nobody to ask, so the loaded zone is written back unchanged, where
  // a keyed blank would write the host's answer.
  EXPECT_EQ(saved.Get("26"), "42");
  EXPECT_EQ(saved.Get("27"), "CENTRE");
  EXPECT_EQ(saved.Get("99.-6"), "RUB");
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_ZONE), 0);
}

TEST_P(StandardFieldsTest, AStoredTextComesBackLineForLine) {
  // This blank has a tariff key, so saving asks the host for the zone. The answer has to equal the
  // 42 in the text, or the comparison fails on key "26".
  AnswerRequest(PT_REQ_BLANK_ZONE, 42);
  const std::string own =
      "4=2\r\n5=MOSCOW\r\n6=495\r\n7=111,\"22 2\"\r\n8=Ivanov\r\n9=Lenina 1\r\n12=333\r\n"
      "13=Petrov\r\n15=NOTE\r\n16=SMS,FAX\r\n17.Count=2\r\n17.0=a\r\n17.1=b\r\n18=1\r\n"
      "19=2\r\n20=20240501100507\r\n21=20240501100900\r\n22=233\r\n23=123.45670\r\n"
      "24=0.50000\r\n25=7.00000\r\n26=42\r\n27=CENTRE\r\n30=5\r\n99.0=1\r\n99.-5=643\r\n"
      "99.-6=RUB\r\nF.Count=1\r\nF.0=Account_Status=ACTIVE\r\n61=VIP\r\n62=3\r\n63=1\r\n";
  const std::string saved = Loaded(own)->SaveFields();
  const KeyValueLines want(own), got(saved);
  // Comparing key by key names the one that differs. The search after the loop is stricter: it
  // also requires the same order and the same bytes, in one unbroken run.
  for (std::size_t i = 0; i < want.Count(); ++i)
    EXPECT_EQ(got.Get(want.NameAt(i)), want.ValueAt(i)) << want.NameAt(i);
  // The stored text holds the base's keys first, then these in the same order.
  EXPECT_NE(saved.find(own), std::string::npos) << saved;
}

// Bool runs each test twice: false is the point variant and true the Russian one, matching the
// choice made in SetUp.
INSTANTIATE_TEST_SUITE_P(Regional, StandardFieldsTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Russian" : "Point"; });

}  // namespace
}  // namespace roundup::testing
