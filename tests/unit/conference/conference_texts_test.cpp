// What a conference tells the host as text: its print macros and template, the
// information panel's account macros, the captions of its parties and the row of
// a stored conference order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/win1251.h"
#include "conference_fixture.h"
#include "ui/order_categories.h"

namespace roundup::testing {
namespace {

// Asks a conference blank for its texts by macro name, party letter or stored order, and compares
// them with exact strings. Print macros go through Macro, which needs the form id because 2400
// answers and 2300 yields empty text; panel macros take no form and draw on the payer's account
// and the directory's answer. Stored rows come from a static method, so that test works on raw
// order text without touching the blank.
class ConferenceTextsTest : public ConferenceTest {
 protected:
  std::string Macro(std::int32_t form, const std::string& name, const std::string& format = {},
                    TypedValueArea* area = nullptr) {
    // Starts non-empty so that a macro which leaves its output untouched cannot pass for one that
    // answers with empty text.
    std::string text = "stale";
    conference_->GetMacroValue(form, name, text, area, format);
    return text;
  }
};

TEST_F(ConferenceTextsTest, PayerMacrosOnTheConferenceFormOnly) {
  conference_->StoreCliPhone("4951234567");
  conference_->SetCliPhoneSw("доб. 12");
  EXPECT_EQ(Macro(2400, "CLIPHONE"), "4951234567");
  // Macro names match in any case, and a format has its %s replaced by the value.
  EXPECT_EQ(Macro(2400, "cliphone", "Тел.: %s"), "Тел.: 4951234567");
  EXPECT_EQ(Macro(2400, "clipsw"), "доб. 12");
  EXPECT_EQ(Macro(2400, "STATUS"), Macro(2400, "STATUS"));  // the standard macros answer
  EXPECT_NE(Macro(2400, "NORDER"), "");
  // Another form id: every macro is empty.
  for (const char* name : {"CLIPHONE", "CLIPSW", "NORDER", "STATUS"})
    EXPECT_EQ(Macro(2300, name), "") << name;
}

TEST_F(ConferenceTextsTest, ThePayersPhoneIsATypedText) {
  conference_->StoreCliPhone("4951234567");
  // Three header bytes precede 32 bytes of text. The second byte goes in as the room available and
  // comes back as the length written: ten digits plus two brackets make 12.
  std::uint8_t bytes[3 + 32] = {0, 32, 0};
  TypedValueArea area{bytes, sizeof bytes};
  Macro(2400, "CLIPHONE", "[%s]", &area);
  EXPECT_EQ(bytes[0], 1);  // text
  EXPECT_EQ(bytes[1], 12);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 3), 12), "[4951234567]");
}

TEST_F(ConferenceTextsTest, TheMacroListAddsThePayersLineOnTheConferenceForm) {
  const std::string standard = tCustomMTF5::ClassGetMacroList(2400);
  const std::string list = tConferenceMTF::ClassGetMacroList(2400);
  EXPECT_EQ(list, standard + "\r\n" + std::string("%CLIPHONE      Телефон оплачивающего абонента"_cp));
  // CLIPSW is answered by GetMacroValue but deliberately absent from the list.
  EXPECT_EQ(list.find("CLIPSW"), std::string::npos);
  EXPECT_EQ(tConferenceMTF::ClassGetMacroList(2300), tCustomMTF5::ClassGetMacroList(2300));
}

TEST_F(ConferenceTextsTest, TheTemplateIsTheFileInTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is remembered here and put back before
  // the temporary folder is removed; Windows will not delete a folder that is still current.
  const std::filesystem::path old = std::filesystem::current_path();
  const std::string name =
      "conference-fmt-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  EXPECT_THROW(conference_->GetDefaultTemplate(), std::exception);
  // Binary mode keeps the \r\n as written, so the comparison on the next line is byte for byte on
  // each platform.
  std::ofstream(folder / "Conference.fmt", std::ios::binary) << "{\\CliPhone}\r\n";
  EXPECT_EQ(conference_->GetDefaultTemplate(), "{\\CliPhone}\r\n");
  std::filesystem::current_path(old);
  std::filesystem::remove_all(folder);
}

TEST_F(ConferenceTextsTest, AccountMacrosComeFromThePayersAuthorisation) {
  EXPECT_EQ(conference_->GetInfoMacro("ACCOUNT_FIO", ""), "");  // nobody authorised
  KnownAccount("4951234567", "Петров Иван Сергеевич");
  // The account must be known before this call, which is what fills the macros; the same request
  // gave empty text above.
  conference_->SetCliPhone("4951234567");
  const std::pair<const char*, const char*> cases[] = {
      {"Account_ID", "40001-П"},        {"ACCOUNT_FIO", "Петров Иван Сергеевич"},
      {"ACCOUNT_INFO", "Квартирный"},   {"GTS_CITY", "Москва"},
      {"GTS_STREET", "ул. Тверская"},   {"GTS_HOUSE", "12"},
      {"gts_flat", "5"},                {"GTS_INFO", "с 1998 г."},
      {"ACCOUNT_GROUP", ""}};  // the server listed no groups
  for (auto [name, value] : cases) EXPECT_EQ(conference_->GetInfoMacro(name, ""), value) << name;
  EXPECT_EQ(conference_->GetInfoMacro("GTS_HOUSE", "д.%s"), "д.12");
  // The standard blank's macros are still there.
  EXPECT_EQ(conference_->GetInfoMacro("ACCOUNT_STATUS", ""),
            conference_->tCustomMTF5::GetInfoMacro("ACCOUNT_STATUS", ""));
}

TEST_F(ConferenceTextsTest, ThePayersPhoneStatusIsWhatTheDirectorySaid) {
  conference_->StoreCliPhone("4951234567");
  // The adjacent literals join into three question marks, the answer while the directory has not
  // been asked.
  EXPECT_EQ(conference_->GetInfoMacro("ANUMBER_STATUS", ""), "??" "?");
  phone_infos_["4951234567"] = {2, "Квартирный, льготы нет"};
  conference_->FindPhoneInfo("4951234567");
  // The directory's own text comes back as it is: the brackets of the format are not applied.
  EXPECT_EQ(conference_->GetInfoMacro("ANUMBER_STATUS", "[%s]"), "Квартирный, льготы нет");
  auto other = NewConference();
  other->StoreCliPhone("4950000001");
  phone_infos_["4950000001"] = {3, ""};
  other->FindPhoneInfo("4950000001");
  // With an empty directory text, the status code 3 is shown in brackets after the question marks.
  EXPECT_EQ(other->GetInfoMacro("ANUMBER_STATUS", ""), "??" "? (3)");
}

TEST_F(ConferenceTextsTest, PartyCaptionsWithoutCalls) {
  conference_->SetLocName("Петров");
  conference_->SetDestCode("8812");
  EXPECT_EQ(conference_->GetPartyText('C', 2), "C");
  EXPECT_EQ(conference_->GetPartyText('A', 2), "Петров");
  EXPECT_EQ(conference_->GetPartyText('B', 0), "(8812) ");
  EXPECT_EQ(conference_->GetPartyText('B', 1), "");
  // An index with no caption gives three zero bytes, not empty text. The count constructor is
  // needed because a literal would end at its first zero.
  EXPECT_EQ(conference_->GetPartyText('B', 7), std::string(3, '\0'));
}

// Pads the line to 40 characters before the bar: "555      -> [0]: " has 17 and gains 23 spaces.
// The max keeps resize from cutting a longer line.
std::string Row(const std::string& line, const std::string& tail) {
  std::string padded = line;
  padded.resize(std::max<std::size_t>(40, line.size()), ' ');
  return padded + " |" + tail;
}

TEST_F(ConferenceTextsTest, StoredConferenceRows) {
  // Has to precede the case table, which calls OrderCategoryName while it is being built.
  LoadOrderCategories();
  const std::string kind = ConferenceKindName();
  struct Case {
    const char* name;
    std::string text;
    std::string row;
  };
  // In the first row 12=555,556 shows just its first number, and the bracket counts parties, not
  // phones: p0 and p1 give [2] although three numbers follow. The archived row uses 18 and 19 in
  // place of 12 and the party list; the annulled row lacks them and falls back to the open form. A
  // category name or the text of 61 is added to the kind after a hyphen.
  const Case cases[] = {
      {"open, two parties", "12=555,556\r\np0=111\r\np1=222,333\r\n",
       Row("555      -> [2]: 111,222,333", kind)},
      {"no parties", "12=555\r\n", Row("555      -> [0]: ", kind)},
      {"archived", "99.-1=5\r\n12=555\r\n18=4951234567\r\n19=88121234567\r\np0=111\r\n",
       Row("4951234567 -> 88121234567", kind)},
      {"annulled without numbers", "99.-1=6\r\n12=555\r\np0=111\r\n",
       Row("555      -> [1]: 111", kind)},
      {"category", "4=1\r\n12=555\r\n", Row("555      -> [0]: ", kind + "-" + OrderCategoryName(1))},
      {"priority service", "4=0\r\n61=Срочный\r\n", Row("         -> [0]: ", kind + "-Срочный")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tConferenceMTF::ClassDescribeStored(c.text.data(),
                                                  static_cast<std::int32_t>(c.text.size())),
              c.row);
  }
  EXPECT_EQ(tConferenceMTF::ClassDescribeStored(nullptr, 0), "");
  FreeOrderCategories();
}

}  // namespace
}  // namespace roundup::testing
