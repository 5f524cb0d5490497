// The standard blank against the emulator's tariff server of the default
// exchange: an order priced and its answers cached per minute, a payer whose
// money does not cover the talk or a service, and a server that refuses or
// fails. The questions are counted per operation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "frame/plugin_descriptor.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "platform/clock.h"
#include "services/credit_tar_session.h"
#include "services/tariff_errors.h"
#include "standard/custom_mtf5.h"

namespace roundup {
namespace {

using namespace literals;
using host::Emulator;
using host::Fault;

constexpr const char* kPetrov = "84951234567";   // debit, 500.00
constexpr const char* kSidorov = "84957654321";  // debit, 3.50

// Authorises the first calling phone through the credit session.
class PayerBlank : public tCustomMTF5 {
 public:
  using tCustomMTF5::tCustomMTF5;
  const BlankClassRef& ClassRef() const override { return BlankClassOf<PayerBlank>::Instance(); }
  static std::int32_t ClassGetKindCode() { return 14; }
  static const char* ClassGetKindName() { return "payer"; }
  static std::string ClassDescribeStored(const char*, std::int32_t) { return {}; }

  bool AuthorizeAccount(bool view_only, std::int32_t* error) override {
    auto* credit = static_cast<tCreditBlankTarSession*>(TarSession());
    return credit->Authorize(CommaItem(GetLocPhones(), 0), view_only ? kAuthorizeViewOnly : 0,
                             platform::Now(), ClassGetKindCode(), error);
  }

 protected:
  std::unique_ptr<tBlankTarSession> CreateTarSession() override {
    return std::make_unique<tCreditBlankTarSession>(*this);
  }
};

class StandardPricingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu_.Load(ROUNDUP_MODULE_PATH)) << emu_.error();
    ASSERT_TRUE(emu_.Start().ok());
    Plugin().HostCallback = &Emulator::Callback;
    platform::SetClock([this] { return emu_.clock().now(); });
  }
  void TearDown() override {
    blank_.reset();
    Plugin().HostCallback = nullptr;
    platform::ResetClock();
    EXPECT_TRUE(emu_.violations().empty()) << emu_.violations().front();
    emu_.Unload();
  }
  // Blank 1001 of the default exchange (tariff key (1001, 0)): an order from
  // `payer` to St Petersburg.
  PayerBlank& Order(const char* payer) {
    blank_.reset(static_cast<PayerBlank*>(
        BlankClassOf<PayerBlank>::Instance().Create(1001, 501, 0, 1001)));
    blank_->SetLocPhones(payer);
    blank_->SetDestCode("812");
    blank_->SetDestPhones("1234567");
    return *blank_;
  }
  std::size_t Asked(std::int32_t code) const { return emu_.Queries(code).size(); }

  Emulator emu_{host::DefaultExchange()};
  std::unique_ptr<PayerBlank> blank_;
};

TEST_F(StandardPricingTest, TheCallerBindsItsAccountAndZone) {
  PayerBlank& order = Order(kPetrov);  // told as the caller: no call A
  EXPECT_EQ(order.GetZoneId(), 1);
  EXPECT_TRUE(order.TarSession()->ReadAccount(nullptr));
  order.SetLocPhones("88121234567");  // no account, another zone
  EXPECT_EQ(order.GetZoneId(), 2);
  EXPECT_FALSE(order.TarSession()->ReadAccount(nullptr));
}

TEST_F(StandardPricingTest, AnOrderIsPricedOncePerMinute) {
  PayerBlank& order = Order(kPetrov);
  ASSERT_TRUE(order.OpenTarSession(true));
  EXPECT_EQ(order.GetTarState(), 2);
  EXPECT_EQ(order.GetAccountBound(), 1);
  EXPECT_FALSE(order.StoredInfoText().empty());

  Money cost_b, cost_ab;
  order.GetTalkCosts(60, cost_b, cost_ab);
  EXPECT_EQ(cost_b, 110000);  // 2.00 to connect and 9.00 a minute
  EXPECT_GE(cost_ab, cost_b);
  const std::int32_t longest = order.GetMaxDuration();
  EXPECT_GT(longest, 0);
  const std::size_t costs = Asked(PT_QUERY_LEG_COST);
  const std::size_t talks = Asked(PT_QUERY_LONGEST_TWO_LEGS);

  emu_.clock().Advance(20);  // the same minute: no question
  order.GetTalkCosts(60, cost_b, cost_ab);
  EXPECT_EQ(order.GetMaxDuration(), longest);
  EXPECT_EQ(Asked(PT_QUERY_LEG_COST), costs);
  EXPECT_EQ(Asked(PT_QUERY_LONGEST_TWO_LEGS), talks);

  emu_.clock().Advance(60);  // the next minute: asked again
  order.GetTalkCosts(60, cost_b, cost_ab);
  order.GetMaxDuration();
  EXPECT_GT(Asked(PT_QUERY_LEG_COST), costs);
  EXPECT_EQ(Asked(PT_QUERY_LONGEST_TWO_LEGS), talks + 1);
}

TEST_F(StandardPricingTest, APayerWithoutEnoughMoneyIsRefused) {
  PayerBlank& order = Order(kSidorov);
  ASSERT_TRUE(order.OpenTarSession(true));
  std::int32_t error = 0;
  EXPECT_EQ(order.GetMaxDuration(&error), 0);
  EXPECT_EQ(error, host::tariff_error::kNoMoney);
  EXPECT_EQ(TariffErrorText(order.GetTarGroup(), error), "Недостаточно средств на лицевом счёте"_cp);
  EXPECT_EQ(order.GetMaxTalkDuration(), 0);
}

TEST_F(StandardPricingTest, ServicesTheMoneyCannotCoverAreRefusedWithTheirText) {
  // 500.00 covers the talk and the urgency: the choice is taken.
  PayerBlank& rich = Order(kPetrov);
  ASSERT_TRUE(rich.OpenTarSession(true));
  rich.SetServices(std::string("Срочный"_cp));
  EXPECT_EQ(rich.GetServices(), std::string("Срочный"_cp));
  EXPECT_TRUE(rich.GetLastMessage().empty());

  // 3.50 covers neither the talk nor a service: adding is refused with the
  // server's text; charging the stored service on B is refused too, the
  // server refusing to price it.
  PayerBlank& poor = Order(kSidorov);
  ASSERT_TRUE(poor.OpenTarSession(true));
  poor.SetServices(std::string("Уведомл."_cp));
  EXPECT_TRUE(poor.GetServices().empty());
  EXPECT_EQ(poor.GetLastMessage(), "Недостаточно средств на лицевом счёте"_cp);

  poor.LoadFields(std::string("16=Уведомл."_cp));
  EXPECT_FALSE(poor.ChargeServicesOnB());
  EXPECT_EQ(poor.GetLastMessage(), "Недостаточно средств на лицевом счёте"_cp);
  EXPECT_EQ(poor.GetSumB(), 0);

  // A local order the same 3.50 can start; the service added afterwards
  // leaves B's service a negative allowance, refused with the blank's text.
  PayerBlank& local = Order(kSidorov);
  local.SetDestCode("495");
  ASSERT_TRUE(local.ChargeServicesOnB()) << local.GetLastMessage();
  local.LoadFields(std::string("16=Уведомл."_cp));
  EXPECT_FALSE(local.ChargeServicesOnB());
  EXPECT_EQ(local.GetLastMessage(), "Недостаточно денег для оплаты услуг!"_cp);
}

TEST_F(StandardPricingTest, AFailingServerGivesTheDefaults) {
  PayerBlank& order = Order(kPetrov);
  ASSERT_TRUE(order.OpenTarSession(true));
  emu_.faults().OnQuery(PT_QUERY_LEG_COST, Fault::kRaise, 1);
  Money cost_b, cost_ab;
  order.GetTalkCosts(60, cost_b, cost_ab);
  EXPECT_EQ(cost_b, kNoCost);
  EXPECT_EQ(cost_ab, kNoCost);
  EXPECT_EQ(order.GetExpectedSum(60), 0);

  emu_.faults().OnQuery(PT_QUERY_LONGEST_TWO_LEGS, Fault::kRefuse, 1);
  EXPECT_EQ(order.GetMaxDuration(), 0);

  order.LoadFields(std::string("16=Срочный"_cp));
  emu_.faults().OnQuery(PT_QUERY_SERVICES_COST, Fault::kRefuse, 1);
  EXPECT_FALSE(order.ChargeServicesAlone());
  EXPECT_EQ(order.GetSumB(), 0);
}

TEST_F(StandardPricingTest, ServicesOfBAreChargedAndClosed) {
  PayerBlank& order = Order(kPetrov);
  ASSERT_TRUE(order.OpenTarSession(true));
  ASSERT_TRUE(order.ChargeServicesOnB()) << order.GetLastMessage();
  ASSERT_NE(order.ServiceB(), nullptr);
  order.SetTalkDuration(120);
  emu_.clock().Advance(120);
  order.UpdateServices();
  EXPECT_GT(order.GetOrderAmount(), 0);
  const Money running = order.GetOrderAmount();
  order.CloseServiceB(120, order.GetAllServices(), false);
  EXPECT_EQ(order.ServiceB(), nullptr);
  EXPECT_EQ(order.GetSumB(), running);
  EXPECT_EQ(Asked(PT_QUERY_CLOSE_SERVICE), 1u);
}

}  // namespace
}  // namespace roundup
