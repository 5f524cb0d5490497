// The payer of a conference against the default exchange: a payer with money,
// one with nothing, one the tariff server does not know, and a called number
// without a tariff. The conference class itself sends the queries; the
// emulator reads them as a workstation would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/plugin_descriptor.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "platform/clock.h"
#include "services/credit_tar_session.h"
#include "services/blank_tar_service.h"

namespace roundup {
namespace {

using host::Emulator;

// The blank under test is created straight from the conference class rather than through the
// module's exports, so SetUp itself connects the plugin descriptor and the platform clock to the
// emulator. TearDown takes both connections away again.
class ConferencePayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    Plugin().HostCallback = &Emulator::Callback;
    platform::SetClock([this] { return emu_.clock().now(); });
    NewBlank();
  }
  // Blank 1001 of the default exchange, tariff key (1001, 0).
  void NewBlank() {
    // The new blank is created before reset destroys the old one, so on a repeated call both exist
    // for a moment.
    blank_.reset(static_cast<tConferenceMTF*>(
        BlankClassOf<tConferenceMTF>::Instance().Create(1001, 501, 0, 1001)));
  }
  void TearDown() override {
    // The blank goes first, while the callback and the clock still lead to the emulator.
    blank_.reset();
    Plugin().HostCallback = nullptr;
    // The installed clock captures this fixture, so it must not outlive the test.
    platform::ResetClock();
    EXPECT_TRUE(emu_.violations().empty()) << emu_.violations().front();
    emu_.Unload();
  }
  std::string Macro(const char* name) { return blank_->GetInfoMacro(name, ""); }

  Emulator emu_{host::DefaultExchange()};
  // Declared after emu_, so it would also be destroyed before it.
  std::unique_ptr<tConferenceMTF> blank_;
};

TEST_F(ConferencePayerTest, PayersOfTheDefaultExchange) {
  struct Case {
    const char* phone;
    bool authorised;
    const char* account;
    const char* balance;
    bool alert;
  };
  const Case cases[] = {
      {"4952223344", true, "40006-П", "60", false},   // 60.00 roubles
      {"4953334455", true, "40007-П", "0", false},    // nothing on the account
      {"4951234567", true, "40001-П", "500", true},   // its phone information is 1
      {"4954445566", false, "", "", false},           // no account at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone);
    // A fresh blank for each payer keeps the account and message of the previous case out of this
    // one.
    NewBlank();
    // Counted after the blank is created, so only messages caused by setting the phone make a
    // difference below.
    const std::size_t shown = emu_.RequestsNumbered(PT_REQ_BLANK_SHOW_MESSAGE).size();
    blank_->SetCliPhone(c.phone);
    EXPECT_EQ(blank_->GetTarState(), c.authorised ? account_state::kViewing : account_state::kNone);
    EXPECT_EQ(Macro("ACCOUNT_ID"), Utf8ToCp1251(c.account));
    // Only the beginning is compared: "60" accepts any value that starts with those two
    // characters, and the empty text of the last case matches whatever comes back.
    EXPECT_EQ(Macro("ACCOUNT_SUMM").substr(0, std::string(c.balance).size()), c.balance);
    EXPECT_EQ(blank_->GetCliPhoneAlert(), c.alert);
    if (!c.authorised) {
      EXPECT_EQ(blank_->GetLastMessage(), "Лицевой счёт не найден"_cp);
      EXPECT_EQ(blank_->GetInfoText(), blank_->GetLastMessage());
      // The unknown payer is announced to the host exactly once.
      EXPECT_EQ(emu_.RequestsNumbered(PT_REQ_BLANK_SHOW_MESSAGE).size(), shown + 1);
    }
  }
}

TEST_F(ConferencePayerTest, ThePayersNameAddressAndPhoneStatusFillThePanel) {
  blank_->SetCliPhone("4952223344");
  EXPECT_EQ(blank_->GetLocName(), "Смирнова Ольга Петровна"_cp);
  EXPECT_EQ(Macro("GTS_STREET"), "ул. Арбат"_cp);
  EXPECT_EQ(Macro("ACCOUNT_GROUP"), "Население"_cp);
  EXPECT_EQ(Macro("ANUMBER_STATUS"), "Квартирный"_cp);
  const std::string panel = blank_->GetInfoText();
  EXPECT_NE(panel.find("Смирнова Ольга Петровна"_cp), std::string::npos) << panel;
  EXPECT_NE(panel.find("40006-П"_cp), std::string::npos);
}

TEST_F(ConferencePayerTest, ChelyabinskHasNoTariff) {
  blank_->SetCliPhone("4952223344");
  std::int32_t error = 0;
  const Money cost = blank_->QueryCost(60, "83511234567", &error, tariff_leg::kPartyB, "", -1,
                                       platform::Now());
  // A negative cost marks the failure, and the reason arrives through the error argument.
  EXPECT_LT(cost, 0);
  EXPECT_NE(error, 0);
  // The same payer and arguments with another called number give a cost, which ties the failure
  // above to the number and not to the payer. A null error pointer is accepted here.
  EXPECT_GE(blank_->QueryCost(60, "88121234567", nullptr, tariff_leg::kPartyB, "", -1,
                              platform::Now()),
            0);
}

}  // namespace
}  // namespace roundup
