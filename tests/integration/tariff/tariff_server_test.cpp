// The tariff session, services and credit session asking the emulator's tariff
// server of the default exchange: the layouts agree with the host's side (the
// emulator reports any record that breaks one), the answers reach the right
// fields, and the host's faults end in the documented defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/win1251.h"
#include "blank/rmt_blank.h"
#include "frame/plugin_descriptor.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "platform/clock.h"
#include "services/blank_tar_service.h"
#include "services/credit_tar_session.h"
#include "services/tariff_errors.h"

namespace roundup {
namespace {

using namespace literals;
using host::Emulator;
using host::Fault;

class TestBlank : public tRMTBlank {
 public:
  using tRMTBlank::tRMTBlank;
  const BlankClassRef& ClassRef() const override { return *Plugin().BlankClass; }
};

constexpr std::int32_t kKind = 14;
constexpr const char* kPetrov = "84951234567";      // debit, 500.00
constexpr const char* kSidorov = "84957654321";     // debit, 3.50
constexpr const char* kSeverTrans = "84959999999";  // unlimited
constexpr const char* kLocked = "84951111111";
constexpr const char* kPiter = "88121234567";       // 9.00 a minute, 2.00 to connect

class TariffServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    Plugin().HostCallback = &Emulator::Callback;
    platform::SetClock([this] { return emu_.clock().now(); });
    // Blank 1001 of the default exchange: tariff key (1001, 0), group 0.
    blank_ = std::make_unique<TestBlank>(1001, 501, 0, 1001);
    session_ = std::make_unique<tCreditBlankTarSession>(*blank_);
  }
  void TearDown() override {
    session_.reset();
    blank_.reset();
    Plugin().HostCallback = nullptr;
    platform::ResetClock();
    EXPECT_TRUE(emu_.violations().empty()) << emu_.violations().front();
    emu_.Unload();
  }

  std::size_t Asked(std::int32_t code) const { return emu_.Queries(code).size(); }
  host::Account& AccountOf(const std::string& phone) {
    return *emu_.model().tariff.FindAccountByPhone(phone);
  }

  Emulator emu_{host::DefaultExchange()};
  std::unique_ptr<TestBlank> blank_;
  std::unique_ptr<tCreditBlankTarSession> session_;
};

TEST_F(TariffServerTest, AuthorisesAnAccountAndReadsItsData) {
  std::int32_t status = -5;
  ASSERT_TRUE(session_->Authorize(kPetrov, 0, emu_.clock().now(), kKind, &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(session_->AccountState(), account_state::kActive);
  EXPECT_EQ(session_->AuthNumber(), kPetrov);
  EXPECT_EQ(session_->HolderName(), "Петров Иван Сергеевич"_cp);
  EXPECT_EQ(session_->AccountId(), "40001-П"_cp);
  EXPECT_EQ(session_->InstallPlace().City, "Москва"_cp);
  EXPECT_EQ(session_->InstallPlace().Flat, "5");
  ASSERT_EQ(session_->GroupList().size(), 3u);
  EXPECT_EQ(session_->GroupList()[1].name, "Организации"_cp);

  ASSERT_TRUE(session_->ReadAccount(nullptr));
  std::optional<RecordView> account = session_->GetAccount();
  ASSERT_TRUE(account);
  EXPECT_EQ(account->I64(account_record::kBalance), 5000000);
  EXPECT_EQ(account->I32(account_record::kPaymentType), 0);
  EXPECT_EQ(account->I32(account_record::kCurrency), 810);
  EXPECT_EQ(session_->GetGroupName(), "Население"_cp);

  // For viewing; an account without a number text is named by its number.
  ASSERT_TRUE(session_->Authorize(kSidorov, 1, emu_.clock().now(), kKind, &status));
  EXPECT_EQ(session_->AccountState(), account_state::kViewing);
  EXPECT_EQ(session_->AccountId(), "40002");
}

TEST_F(TariffServerTest, RefusedAuthorisationsGiveTheHostsTexts) {
  struct Case {
    const char* phone;
    std::int32_t status;
    const char* text;
  };
  for (Case c : {Case{kLocked, 0x03000103, "Лицевой счёт заблокирован"},
                 Case{"84950000000", 0x03000104, "Лицевой счёт не найден"}}) {
    SCOPED_TRACE(c.phone);
    std::int32_t status = 0;
    EXPECT_FALSE(session_->Authorize(c.phone, 0, emu_.clock().now(), kKind, &status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(session_->AuthNumber(), "");
    // No account was ever bound to the key: the account is read again and closed.
    EXPECT_EQ(session_->AccountState(), account_state::kNone);
    EXPECT_EQ(TariffErrorText(session_->GetGroup(), status), Utf8ToCp1251(c.text));
  }
  EXPECT_EQ(Asked(PT_QUERY_ACCOUNT), 2u);
}

TEST_F(TariffServerTest, OffersTheKindsServicesAndNotesWithTheirMarks) {
  OfferedItemList list;
  ASSERT_TRUE(session_->FillOfferList(kKind, &list));
  ASSERT_EQ(list.size(), 5u);
  struct Want {
    const char* name;
    std::uint32_t code, flags, priority;
  };
  const Want want[] = {{"Срочный", 16, 0, 5},
                       {"Уведомл.", 17, 0, 0},
                       {"Переводчик", 18, 1, 0},
                       {"Вызов", 1000, 5, 0},
                       {"Повтор", 1001, 2, 0}};
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(want[i].code);
    EXPECT_EQ(list[i].name, Utf8ToCp1251(want[i].name));
    EXPECT_EQ(list[i].Code(), want[i].code);
    EXPECT_EQ(list[i].Flags(), want[i].flags);
    EXPECT_EQ(list[i].Priority(), want[i].priority);
  }
}

TEST_F(TariffServerTest, PricesALegAndTheTalkTheMoneyAllows) {
  ASSERT_TRUE(session_->Authorize(kPetrov, 0, emu_.clock().now(), kKind, nullptr));
  std::int32_t error = -5;
  EXPECT_EQ(session_->AskCost(kKind, "", emu_.clock().now(), kPiter, -1, 60, 0, &error), 110000);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(session_->AskCost(kKind, "", emu_.clock().now(), kPiter, -1, 60, 0, &error), 110000);
  EXPECT_EQ(Asked(PT_QUERY_LEG_COST), 1u);
  // 50.00 for the urgent service on top of the talk.
  EXPECT_EQ(session_->AskServicesCost(kKind, std::string("Срочный"_cp), emu_.clock().now(), kPiter,
                                      0, -1),
            500000);

  // 500.00 pays 2.00 and 55 whole minutes at 9.00.
  const std::int32_t seconds =
      session_->AskLegDuration(kKind, "", emu_.clock().now(), kPiter, -1, 0, &error);
  EXPECT_EQ(error, 0);
  EXPECT_GE(seconds, 55 * 60);
  EXPECT_LT(seconds, 56 * 60);
  const std::int32_t both = session_->AskTalkDuration(kKind, -1, emu_.clock().now(), kPiter, "",
                                                      0, -1, kPetrov, "", 2, &error);
  EXPECT_GT(both, 0);
  EXPECT_LT(both, seconds);
}

TEST_F(TariffServerTest, ANearlyEmptyAccountAllowsNoTalk) {
  ASSERT_TRUE(session_->Authorize(kSidorov, 0, emu_.clock().now(), kKind, nullptr));
  std::int32_t error = 0;
  EXPECT_EQ(session_->AskLegDuration(kKind, "", emu_.clock().now(), kPiter, -1, 0, &error), 0);
  EXPECT_EQ(error, host::tariff_error::kNoMoney);
  EXPECT_EQ(TariffErrorText(session_->GetGroup(), error),
            "Недостаточно средств на лицевом счёте"_cp);

  ASSERT_TRUE(session_->Authorize(kSeverTrans, 0, emu_.clock().now(), kKind, nullptr));
  EXPECT_GE(session_->AskLegDuration(kKind, "", emu_.clock().now(), kPiter, -1, 0, &error),
            2147483645);
}

TEST_F(TariffServerTest, RunsALegServiceFromOpeningToClose) {
  ASSERT_TRUE(session_->Authorize(kPetrov, 0, emu_.clock().now(), kKind, nullptr));
  tBlankTarService service(*blank_, tariff_leg::kPartyB, kKind, emu_.clock().now(), kPiter,
                           kPiter, "", 22);
  ASSERT_EQ(service.ServiceState(), service_state::kCreated);
  EXPECT_EQ(service.RecalcPeriod(), 30);
  EXPECT_GE(service.AllowedSeconds(), 55 * 60);
  ASSERT_TRUE(service.Start(22, 0, emu_.clock().now(), kPiter, "", false));

  emu_.clock().Advance(60);
  ASSERT_TRUE(service.Recalculate(60, false, "", 0, false));
  EXPECT_EQ(service.Amount(), 110000);
  EXPECT_TRUE(service.Recalculate(60, false, "", 0, false));
  EXPECT_EQ(Asked(PT_QUERY_RECALC_SERVICE), 1u);

  emu_.clock().Advance(30);
  const std::string urgent(std::string("Срочный"_cp));
  ASSERT_TRUE(service.Recalculate(90, true, urgent, 0, false));
  EXPECT_EQ(service.ServiceState(), service_state::kFinal);
  EXPECT_EQ(service.Amount(), 20000 + 2 * 90000 + 500000);

  ASSERT_TRUE(service.Close(90, 9, urgent, 0));
  EXPECT_EQ(service.Amount(), 700000);
  EXPECT_EQ(AccountOf(kPetrov).balance, 5000000 - 700000);
  EXPECT_EQ(emu_.model().tariff.services.at(service.ServiceId()).state, 4);
}

TEST_F(TariffServerTest, AForcedCloseIsVoided) {
  // An answered call's leg is closed by force (end code 501 and above) and
  // started again: the new leg charges the whole talk, the old one nothing.
  ASSERT_TRUE(session_->Authorize(kPetrov, 0, emu_.clock().now(), kKind, nullptr));
  tBlankTarService service(*blank_, tariff_leg::kPartyB, kKind, emu_.clock().now(), kPiter,
                           kPiter, "", 22);
  ASSERT_TRUE(service.Start(22, 0, emu_.clock().now(), kPiter, "", false));
  emu_.clock().Advance(60);
  ASSERT_TRUE(service.Recalculate(60, false, "", 0, false));
  ASSERT_TRUE(service.Close(60, 9 + 501, "", 0));
  EXPECT_EQ(service.Amount(), 0);
  EXPECT_EQ(AccountOf(kPetrov).balance, 5000000);
}

TEST_F(TariffServerTest, TwoLegsOfATalkArePromisedOnlyWhatBothCanTalk) {
  // 3.50 pays one minute of a Moscow leg (1.50) with the calling leg (0.50).
  // Recalculated one after the other at second 61, the first leg asked must not
  // be promised the second the other has not yet reported.
  ASSERT_TRUE(session_->Authorize(kSidorov, 0, emu_.clock().now(), kKind, nullptr));
  const std::string moscow = "84957777777";
  // On no channel, so that no call's state stops the server counting the time
  // gone by since a leg's last report.
  tBlankTarService b(*blank_, tariff_leg::kPartyB, kKind, emu_.clock().now(), moscow, moscow,
                     "", -1);
  tBlankTarService a(*blank_, tariff_leg::kPartyA, kKind, emu_.clock().now(), kSidorov,
                     kSidorov, "", -1);
  ASSERT_TRUE(b.Start(-1, 0, emu_.clock().now(), moscow, "", false));
  ASSERT_TRUE(a.Start(-1, 0, emu_.clock().now(), kSidorov, "", false));
  emu_.clock().Advance(60);
  ASSERT_TRUE(b.Recalculate(60, false, "", 0, false));
  ASSERT_TRUE(a.Recalculate(60, false, "", 0, false));
  EXPECT_EQ(b.AllowedSeconds(), 60);
  EXPECT_EQ(a.AllowedSeconds(), 60);
  emu_.clock().Advance(1);
  b.Recalculate(61, false, "", 0, false);
  EXPECT_LT(b.AllowedSeconds(), 61);
}

TEST_F(TariffServerTest, HostFaultsEndInTheDefaults) {
  ASSERT_TRUE(session_->Authorize(kPetrov, 0, emu_.clock().now(), kKind, nullptr));
  std::int32_t error = 0;
  emu_.faults().OnQuery(PT_QUERY_LEG_COST, Fault::kRaise, 1);
  EXPECT_EQ(session_->AskCost(kKind, "", emu_.clock().now(), kPiter, -1, 60, 0, &error), kNoCost);
  EXPECT_EQ(error, tariff_status::kNoAnswer);
  emu_.faults().OnQuery(PT_QUERY_LONGEST_ONE_LEG, Fault::kRefuse, 1);
  EXPECT_EQ(session_->AskLegDuration(kKind, "", emu_.clock().now(), kPiter, -1, 0, &error), 0);
  EXPECT_EQ(error, tariff_status::kNoAnswer);
  emu_.faults().OnQuery(PT_QUERY_OPEN_SERVICE, Fault::kFailQuery, 1, 0x102, 5);
  tBlankTarService refused(*blank_, tariff_leg::kPartyB, kKind, emu_.clock().now(), kPiter,
                           kPiter, "", 22);
  EXPECT_EQ(refused.ServiceState(), service_state::kNotCreated);

  // Lists that state more entries than their records hold, texts without ends,
  // and an answer that claims more bytes than the query has.
  emu_.faults().excess_entries = true;
  emu_.faults().unterminated_texts = true;
  emu_.faults().oversized_copy_back = true;
  OfferedItemList list;
  ASSERT_TRUE(session_->FillOfferList(kKind, &list));
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[2].name, "Переводчик##"_cp);
  EXPECT_EQ(list[2].Code(), 18u);
  tCreditBlankTarSession other(*blank_);
  EXPECT_EQ(other.GroupList().size(), 201u);
  const std::string& name = other.GroupList()[0].name;
  EXPECT_LE(name.size(), 129u);
  EXPECT_EQ(name.substr(0, 9), "Население"_cp);
}

}  // namespace
}  // namespace roundup
