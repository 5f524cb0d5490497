/*
 * Checks the account info panel from macro parsing up to the finished text. The first two tests
 * need no blank: they parse and expand macros in plain strings and look up the compiled template
 * for a width. The rest script the host's account record, let the blank read it through
 * BuildInfoText, and then compare single macros or the whole panel. GetInfoMacro works on what the
 * last build read, so changed account data needs a rebuild first.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/win1251.h"
#include "standard/info_macro.h"
#include "standard/info_templates.h"
#include "standard_fixture.h"

namespace roundup::testing {
namespace {

TEST(InfoMacroTest, ParsesNamesFormatsAndBarePercents) {
  struct Case {
    const char* text;
    std::size_t position;
    const char* name;
    const char* format;
    std::size_t length;
  };
  // Position is the one-based place of the percent sign, 0 when there is none. Length leaves the
  // sign out but counts the bracketed format: Account_Summ is 12 and [0.000] is 7, giving 19. An
  // unclosed bracket runs to the end of the text.
  const Case cases[] = {
      {"a %Account_Summ[0.000] b", 3, "Account_Summ", "0.000", 19},
      {"%Account_Status<", 1, "Account_Status", "", 14},
      {"100% x", 4, "", "", 0},
      {"%X1_y[open", 1, "X1_y", "open", 9},
      {"no macro", 0, "", "", 0},
  };
  for (const Case& c : cases) {
    const InfoMacro m = ParseInfoMacro(c.text);
    EXPECT_EQ(m.position, c.position) << c.text;
    EXPECT_EQ(m.name, c.name) << c.text;
    EXPECT_EQ(m.format, c.format) << c.text;
    EXPECT_EQ(m.length, c.length) << c.text;
  }
  // A bare percent has length 0, so only the sign itself is replaced, here by nothing.
  EXPECT_EQ(ExpandInfoMacros("100% x", [](auto&, auto&) { return std::string(); }), "100 x");
}

TEST(InfoTemplatesTest, OneTemplatePerWidthForThisModuleOnly) {
  const std::string narrow = CompiledInfoTemplate("mp_Roundup_nfo", "_800");
  EXPECT_NE(narrow.find("font-size:13px"), std::string::npos);
  EXPECT_NE(CompiledInfoTemplate("mp_Roundup_nfo", "_1280").find("font-size:17px"),
            std::string::npos);
  EXPECT_EQ(CompiledInfoTemplate("other_nfo", "_800"), "");
}

class InfoPanelTest : public StandardTest {
 protected:
  void SetUp() override {
    StandardTest::SetUp();
    // The handler reads the fixture's members at each query, so a test can change them after SetUp
    // and see the effect at the next build.
    host_.answers[PT_QUERY_ACCOUNT] = [this](RecordView& q) {
      q.SetI64(52, balance_);
      q.SetI32(60, 643);
      q.SetI32(64, payment_type_);
      q.SetU8(68, last_known_);
      q.SetI32(73, 12);
      q.SetF64(77, last_time_);
      q.SetI64(85, 15000);
      q.SetI32(93, 643);
      return true;
    };
    Activate();
  }
  std::string Macro(const std::string& name, const std::string& format = "") {
    standard_->BuildInfoText();  // reads the account record
    return standard_->GetInfoMacro(name, format);
  }

  // Amounts are in ten-thousandths: 125000 shows as 12,50, and the last payment of 15000 as 1,50.
  Money balance_ = 125000;
  std::int32_t payment_type_ = 1;
  std::uint8_t last_known_ = 1;
  DateTime last_time_ = At(9, 5, 0);
};

TEST_F(InfoPanelTest, MacrosAndTheirFormats) {
  struct Case {
    const char* name;
    const char* format;
    std::string value;
  };
  // Names match in either case. A format can pick an argument by index: %2:d takes the service
  // type number, 12.
  const Case cases[] = {
      {"Account_Status", "", std::string("АКТИВЕН"_cp)},
      {"ACCOUNT_STATUS", "[%s]", std::string("[АКТИВЕН]"_cp)},
      {"Account_Type", "", std::string("КРЕДИТ"_cp)},
      {"Account_Summ", "", "12,50"},
      {"Account_Summ", "0.000", "12,500"},
      {"LastServ_Time", "", std::string("01.05.2024 в 09:05"_cp)},
      {"LastServ_Type", "", std::string("заказу"_cp)},
      {"LastServ_Type", "%2:d", "12"},
      {"LastServ_Pay", "", "1,50"},
      {"Unknown", "%s", ""},
      {"Account_Status", "%d", ""},  // a format that fails gives nothing, not itself
  };
  for (const Case& c : cases) EXPECT_EQ(Macro(c.name, c.format), c.value) << c.name << c.format;

  payment_type_ = 7;
  // An unknown payment type ignores the format, so no exclamation mark follows. The literal is
  // split because two question marks and a parenthesis could be read as a trigraph.
  EXPECT_EQ(Macro("ACCOUNT_TYPE", "%s!"), "??" "?( 7)");
  // The record still says the last service is known; its old time alone turns these macros into
  // dashes.
  last_time_ = now_ - 3651;
  for (const char* name : {"LASTSERV_TIME", "LASTSERV_TYPE", "LASTSERV_PAY", "LASTSERV_CURR"})
    EXPECT_EQ(Macro(name), "---") << name;
}

TEST_F(InfoPanelTest, ViewedAccountAndNoAccount) {
  ASSERT_TRUE(standard_->OpenTarSession(false));
  EXPECT_EQ(Macro("ACCOUNT_STATUS"), "ПРОСМОТР"_cp);
  // GetInfoMacro is called directly from here on, without the rebuild that Macro does first.
  standard_->Session().ForceState(account_state::kNone);
  EXPECT_EQ(standard_->GetInfoMacro("ACCOUNT_STATUS", ""), "");
  EXPECT_EQ(standard_->GetInfoMacro("ACCOUNT_SUMM", ""), "");
}

TEST_F(InfoPanelTest, CurrencyMacroTakesNameAndCode) {
  host_.answers[PT_QUERY_CURRENCIES] = [](RecordView&) { return true; };
  standard_->BuildInfoText();
  EXPECT_EQ(standard_->GetCurrencyCode(), 643);
  EXPECT_EQ(standard_->GetInfoMacro("ACCOUNT_CURRENCY", "%1:d"), "643");
  EXPECT_EQ(standard_->GetInfoMacro("ACCOUNT_CURRENCY", "%0:s|"), "|");  // no list: no name
}

TEST_F(InfoPanelTest, BuildingRecordsTheValuesAndAStoredBlankShowsThem) {
  const std::string text = standard_->BuildInfoText();
  EXPECT_NE(text.find(std::string("<b>АКТИВЕН</b>"_cp)), std::string::npos);
  EXPECT_EQ(standard_->StoredInfoText(), text);
  EXPECT_EQ(standard_->InfoValues().Get("Account_Summ"), "12,50");

  // The stored blank, detached and without a session, shows the same panel.
  std::unique_ptr<tRMTBlank> stored(BlankClassOf<StandardBlank>::Instance().Create(0, 0, -1, -1));
  // With no session to ask, the stored blank can match the text only through the saved fields.
  stored->LoadFields(standard_->SaveFields());
  EXPECT_EQ(stored->GetInfoText(), text);

  // A failed account read leaves an empty panel.
  MakeFail(host_, PT_QUERY_ACCOUNT, Failure::kNotServed);
  EXPECT_EQ(standard_->BuildInfoText(), "");
  EXPECT_TRUE(standard_->InfoValues().Empty());
}

}  // namespace
}  // namespace roundup::testing
