// The emulated tariff server: its arithmetic (leg costs, money left after the
// account's running services, the longest talk across concurrent legs) and
// its queries byte for byte through the stand-in module.
#include "base/win1251.h"
#include "host/tariff_server.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

constexpr std::int64_t kUnit = 10000;

class TariffArithmetic : public ::testing::Test {
 protected:
  TariffModel t = DefaultExchange().tariff;
  TariffServer server{t};
  const Leg spb{"88122345678", "", 14};
  const Leg nsk{"83832345678", "", 14};
};

TEST_F(TariffArithmetic, LegCostRoundsUpToTheIncrementAndAddsFeeAndServices) {
  EXPECT_EQ(server.LegCost(0, spb, 0).amount, 0) << "no talk, no fee";
  EXPECT_EQ(server.LegCost(0, spb, 1).amount, 11 * kUnit);   // 2.00 + one minute of 9.00
  EXPECT_EQ(server.LegCost(0, spb, 61).amount, 20 * kUnit);  // two minutes
  EXPECT_EQ(server.LegCost(2, spb, 61).amount, 76250) << "organisations: 7.50 a minute by the second";
  EXPECT_EQ(server.LegCost(0, Leg{"88122345678", "Срочный, Вызов", 14}, 61).amount, 85 * kUnit);
  EXPECT_EQ(server.LegCost(0, Leg{"", "", 14}, 30).amount, 1 * kUnit) << "the bridge rate";
  EXPECT_EQ(server.LegCost(0, Leg{"89161234567", "", 14}, 60).error, tariff_error::kNoTariff);
  EXPECT_EQ(server.LegCost(0, Leg{"88122345678", "Икра", 14}, 60).error, tariff_error::kUnknownService);
}

TEST_F(TariffArithmetic, LongestTalkAcrossConcurrentLegsOfOneAccount) {
  const Account* rich = t.FindAccount(40001);  // 500.00
  EXPECT_EQ(server.LongestTalk(rich, 0, {spb}, 0).seconds, 55 * 60);        // 2 + 9m <= 500
  EXPECT_EQ(server.LongestTalk(rich, 0, {spb, nsk}, 0).seconds, 21 * 60);   // 4 + 23m <= 500
  t.services[7] = LegService{7, 40001, 0, 14, "88432123456", "", 23, 2, 600, 100 * kUnit, 0};
  EXPECT_EQ(server.Available(*rich, 0), 400 * kUnit);
  EXPECT_EQ(server.Available(*rich, 7), 500 * kUnit) << "a service's own money is not committed";
  EXPECT_EQ(server.LongestTalk(rich, 0, {spb}, 0).seconds, 44 * 60);        // 2 + 9m <= 400
  t.services[7].state = 4;
  EXPECT_EQ(server.LongestTalk(rich, 0, {spb}, 0).seconds, 55 * 60) << "closed services commit nothing";

  Duration broke = server.LongestTalk(t.FindAccount(40002), 0, {spb}, 0);  // 3.50
  EXPECT_EQ(broke.seconds, 0);
  EXPECT_EQ(broke.error, tariff_error::kNoMoney);
  EXPECT_EQ(server.Available(*t.FindAccount(40003), 0), 980 * kUnit) << "credit: -20 + 1000";
  EXPECT_EQ(server.LongestTalk(t.FindAccount(40004), 0, {spb, nsk}, 0).seconds, kUnlimitedSeconds);
  EXPECT_EQ(server.LongestTalk(t.FindAccount(40005), 0, {spb}, 0).error, tariff_error::kAccountLocked);
  EXPECT_EQ(server.LongestTalk(rich, 0, {Leg{"89161234567", "", 14}}, 0).error, tariff_error::kNoTariff);
}

std::string Cp(std::string_view s) { return Utf8ToCp1251(s); }

TEST_F(ProbeTest, AuthorisedAccountIsReadAndCharged) {
  Record auth = NewQuery(20, 927, 1001, 0);
  auth.SetI32(113, 794).SetI32(117, 133);
  PutText(auth, 133, "4951234567");
  ASSERT_TRUE(Ask(auth).answer);
  ASSERT_EQ(I32(auth, 24), 0);
  ASSERT_EQ(I32(auth, 28), 0);
  EXPECT_EQ(Text(auth, 202, 66), Cp("Петров Иван Сергеевич"));
  EXPECT_EQ(Text(auth, 376, 130), Cp("Москва"));
  EXPECT_EQ(Text(auth, 642, 12), "12");
  EXPECT_EQ(Text(auth, 657, 12), "5");
  EXPECT_EQ(I32(auth, 777), 40001);
  EXPECT_EQ(Text(auth, 890, 34), Cp("40001-П"));

  Record account = NewQuery(21, 109, 1001, 0);
  ASSERT_TRUE(Ask(account).answer);
  EXPECT_EQ(I64(account, 52), 500 * kUnit);
  EXPECT_EQ(I32(account, 60), 810);
  EXPECT_EQ(I32(account, 64), 0);
  EXPECT_EQ(U8(account, 68), 1);
  EXPECT_EQ(I32(account, 73), 12);
  EXPECT_EQ(I64(account, 85), 84 * kUnit);
  EXPECT_EQ(I32(account, 97), 1);

  // One leg to St Petersburg: opened, started, recalculated at 61 s.
  Record open = NewQuery(30, 1328, 1001, 0);
  open.SetI32(48, 0).SetI32(52, 14).SetI32(1158, 21);
  PutText(open, 64, "88122345678");
  ASSERT_TRUE(Ask(open).answer);
  ASSERT_EQ(I32(open, 28), 0);
  std::int32_t id = I32(open, 1166);
  EXPECT_EQ(I32(open, 1170), 30);
  EXPECT_EQ(I32(open, 1182), 55 * 60);
  Record start = NewQuery(40, 1194, 1001, 0);
  start.SetI32(48, id).SetI32(60, 21);
  ASSERT_TRUE(Ask(start).answer);
  EXPECT_EQ(I32(start, 1186), 55 * 60);
  Record recalc = NewQuery(50, 1146, 1001, 0);
  recalc.SetI32(48, id).SetI32(52, 61);
  ASSERT_TRUE(Ask(recalc).answer);
  EXPECT_EQ(I64(recalc, 1126), 20 * kUnit);

  // A second leg to Novosibirsk may use what the running one has not.
  Record longest = NewQuery(71, 1174, 1001, 0);
  longest.SetI32(48, 14).SetI32(1158, 0);
  PutText(longest, 1089, "83832345678");
  ASSERT_TRUE(Ask(longest).answer);
  EXPECT_EQ(I32(longest, 1162), 34 * 60);  // 2 + 14m <= 480

  Record close = NewQuery(60, 1270, 1001, 0);
  close.SetI32(48, id).SetI32(52, 61).SetI32(64, 8);
  ASSERT_TRUE(Ask(close).answer);
  EXPECT_EQ(I64(close, 1105), 20 * kUnit);
  EXPECT_EQ(emu.model().tariff.FindAccount(40001)->balance, 480 * kUnit);

  Record again = NewQuery(40, 1194, 1001, 0);
  again.SetI32(48, id);
  ASSERT_TRUE(Ask(again).answer);
  EXPECT_EQ(I32(again, 24), tariff_error::kUnknownService) << "a closed service is gone";
}

TEST_F(ProbeTest, CostsDurationsAndOffers) {
  Record auth = NewQuery(20, 927, 1001, 0);
  PutText(auth, 133, "4951234567");
  ASSERT_TRUE(Ask(auth).answer);

  Record cost = NewQuery(72, 1206, 1001, 0);
  cost.SetI32(48, 14).SetI32(52, 0).SetI32(1162, 1).SetI32(1166, 1).SetI32(1174, 1186);
  cost.SetI32(1178, 1194).SetI32(1182, 1198).SetI32(1194, 61);
  cost.view().PutI64(1198, -10000);
  PutText(cost, 56, "88122345678");
  ASSERT_TRUE(Ask(cost).answer);
  EXPECT_EQ(I64(cost, 1198), 20 * kUnit);

  Record two = NewQuery(80, 2300, 1001, 0);
  two.SetI32(52, 14).SetI32(72, 2).SetI32(76, 80).SetI32(80, 1110).SetI32(80 + 1110, 1110);
  PutText(two, 80 + 4, "88122345678");
  PutText(two, 80 + 1110 + 4, "83832345678");
  ASSERT_TRUE(Ask(two).answer);
  EXPECT_EQ(I32(two, 64), 21 * 60);

  Record services = NewQuery(31, 1190, 1001, 0);
  services.SetI32(52, 14);
  PutText(services, 133, Cp("Срочный,Вызов"));
  ASSERT_TRUE(Ask(services).answer);
  EXPECT_EQ(I64(services, 1178), 65 * kUnit);

  Record offered = NewQuery(70, 7660, 1001, 0);
  offered.SetI32(48, 14).SetI32(52, 100).SetI32(56, 60);
  ASSERT_TRUE(Ask(offered).answer);
  ASSERT_EQ(I32(offered, 52), 5);
  EXPECT_EQ(I32(offered, 60), 76);
  EXPECT_EQ(U8(offered, 64) | (U8(offered, 65) << 8), 16);
  EXPECT_EQ(Text(offered, 68, 13), Cp("Срочный"));
  EXPECT_EQ(Text(offered, 84, 49), Cp("!05 Срочный заказ"));
  EXPECT_EQ(U8(offered, 60 + 3 * 76 + 4) | (U8(offered, 60 + 3 * 76 + 5) << 8), 1000);

  Record groups = NewQuery(301, 29205, 1001, 0);
  groups.SetI32(48, 1).SetI32(52, 200).SetI32(56, 60);
  ASSERT_TRUE(Ask(groups).answer);
  ASSERT_EQ(I32(groups, 52), 3);
  EXPECT_EQ(I32(groups, 60 + 145 + 4), 2);
  EXPECT_EQ(Text(groups, 60 + 145 + 8, 130), Cp("Организации"));

  Record caller = NewQuery(5, 263, 1002, 1);
  caller.SetI32(60, 12);
  PutText(caller, 64, "4957654321");
  ASSERT_TRUE(Ask(caller).answer);
  EXPECT_EQ(I32(caller, 182), 1);
  EXPECT_EQ(Text(caller, 190, 65), "4957654321");
  Record broke = NewQuery(71, 1174, 1002, 1);
  broke.SetI32(48, 14);
  PutText(broke, 1089, "88122345678");
  ASSERT_TRUE(Ask(broke).answer);
  EXPECT_EQ(I32(broke, 1162), 0);
  EXPECT_EQ(I32(broke, 24), tariff_error::kNoMoney) << "the caller's account has 3.50";
  EXPECT_TRUE(emu.violations().empty()) << emu.violations().front();
}

TEST_F(ProbeTest, RefusedAccountsCarryTheClassTheCreditSessionReadsAgainOn) {
  Record locked = NewQuery(20, 927, 1001, 0);
  PutText(locked, 133, "4951111111");
  ASSERT_TRUE(Ask(locked).answer);
  EXPECT_EQ(I32(locked, 24), 0x03000000 | tariff_error::kAccountLocked);
  EXPECT_NE(I32(locked, 28), 0);
  Record unknown = NewQuery(20, 927, 1001, 0);
  PutText(unknown, 133, "0000000");
  ASSERT_TRUE(Ask(unknown).answer);
  EXPECT_EQ(I32(unknown, 24), 0x03000000 | tariff_error::kAccountUnknown);
}

}  // namespace
}  // namespace roundup::host::testing
