// The emulated tariff server: its arithmetic (leg costs, the money an account
// has, the one rule that prices concurrent legs of one account together) and
// its queries byte for byte through the stand-in module: every query answers
// the same longest talk for the same state of the account, a debit account
// never pays more than it holds, and refusals charge nothing.
#include "base/win1251.h"
#include "host/tariff_server.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

constexpr std::int64_t kUnit = 10000;

Leg Called(std::string number, std::string services = "", std::int32_t group = 0,
           std::int32_t seconds = 0) {
  return Leg{std::move(number), std::move(services), 0, group, seconds};
}

class TariffArithmetic : public ::testing::Test {
 protected:
  // A running service of account 40001 for the leg.
  void Running(std::int32_t id, const Leg& leg) {
    LegService s;
    s.id = id;
    s.account = 40001;
    s.leg = leg.flag;
    s.tariff_group = leg.tariff_group;
    s.number = leg.number;
    s.services = leg.services;
    s.seconds = leg.seconds;
    s.state = 2;
    t.services[id] = s;
  }

  TariffModel t = DefaultExchange().tariff;
  TariffServer server{t};
  const Leg spb = Called("88122345678");
  const Leg nsk = Called("83832345678");
};

TEST_F(TariffArithmetic, LegCosts) {
  struct Case {
    const char* what;
    Leg leg;
    std::int32_t seconds;
    std::int64_t amount;
    std::int32_t error;
  };
  const Case cases[] = {
      {"no talk, no fee", spb, 0, 0, 0},
      {"2.00 to connect and a first minute of 9.00", spb, 1, 11 * kUnit, 0},
      {"rounded up to whole minutes", spb, 61, 20 * kUnit, 0},
      {"organisations: 7.50 a minute by the second", Called("88122345678", "", 2), 61, 76250, 0},
      {"services by name", Called("88122345678", "Срочный, Вызов"), 61, 85 * kUnit, 0},
      {"the bridge rate of a leg without number", Called(""), 30, 1 * kUnit, 0},
      {"the calling party's own rate", Leg{"84951234567", "", kCallingPartyLeg, 0, 0}, 61,
       1 * kUnit, 0},
      {"the same number dialled", Called("84951234567"), 61, 3 * kUnit, 0},
      {"no tariff", Called("89161234567"), 60, 0, tariff_error::kNoTariff},
      {"unknown service", Called("88122345678", "Икра"), 60, 0, tariff_error::kUnknownService},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Priced p = server.LegCost(c.leg, c.seconds);
    EXPECT_EQ(p.error, c.error);
    EXPECT_EQ(p.amount, c.amount);
  }
}

TEST_F(TariffArithmetic, ConcurrentLegsShareTheMoneyOlderLegsFirst) {
  const Account* rich = t.FindAccount(40001);  // 500.00
  EXPECT_EQ(server.Allowance(rich, {spb}, {}).seconds, 55 * 60);       // 2 + 9 * 55 <= 500
  EXPECT_EQ(server.Allowance(rich, {spb, nsk}, {}).seconds, 21 * 60);  // 4 + 23 * 21 <= 500

  // St Petersburg runs: a new leg to Novosibirsk is priced with it talking on.
  Running(7, spb);
  EXPECT_EQ(server.Allowance(rich, {nsk}, {}).seconds, 21 * 60);
  Running(8, nsk);
  // The older leg counts the younger one with what it has committed only.
  EXPECT_EQ(server.Allowance(rich, {Leg{spb.number, "", 0, 0, 0, 7}}, {7}).seconds, 55 * 60);

  // Ten minutes on: 92.00 and 142.00 committed.
  t.services[7].seconds = t.services[8].seconds = 600;
  EXPECT_EQ(server.Spent(*rich, {}), 234 * kUnit);
  // St Petersburg may have all that Novosibirsk has not committed: 2 + 9 * 39 <= 358.
  EXPECT_EQ(server.Allowance(rich, {Leg{spb.number, "", 0, 0, 600, 7}}, {7}).seconds, 39 * 60);
  // Novosibirsk shares with St Petersburg talking on: 4 + 23 * 21 <= 500.
  EXPECT_EQ(server.Allowance(rich, {Leg{nsk.number, "", 0, 0, 600, 8}}, {8}).seconds, 21 * 60);

  // The payer's own leg lasts as long as any called leg: it talks on with an
  // asking called leg, and every leg talks on with it when it asks.
  Running(9, Leg{"84951234567", "", kCallingPartyLeg, 0, 600, 0});
  EXPECT_EQ(server.Allowance(rich, {Leg{spb.number, "", 0, 0, 600, 7}}, {7}).seconds, 37 * 60);
  EXPECT_EQ(server.Allowance(rich, {Leg{"84951234567", "", kCallingPartyLeg, 0, 600, 9}}, {9}).seconds,
            21 * 60);  // 239.00 + 23.50 * 11 <= 500

  t.services[7].state = t.services[8].state = t.services[9].state = 4;
  EXPECT_EQ(server.Spent(*rich, {}), 0) << "closed services hold nothing back";
  EXPECT_EQ(server.Allowance(rich, {spb}, {}).seconds, 55 * 60);
}

// Legs talking second by second, each checked against the server before it
// talks another second as the switch does, released at its limit: together
// they never cost more than the account holds, and the youngest leg stops
// first while the older ones talk on.
TEST_F(TariffArithmetic, LegsCheckedEverySecondNeverOverspend) {
  struct Case {
    const char* what;
    std::vector<Leg> legs;  // oldest first
    std::vector<std::size_t> release_order;
  };
  const Leg cheap = Called("84952345678");  // 1.50 a minute
  const Case cases[] = {
      {"two legs, the dearer younger", {spb, nsk}, {1, 0}},
      {"two legs, the cheaper younger", {nsk, spb}, {1, 0}},
      {"three legs", {cheap, spb, nsk}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t = DefaultExchange().tariff;
    Account* payer = t.FindAccount(40006);  // 60.00
    const std::int64_t money = TariffServer::Money(*payer);
    for (std::size_t i = 0; i < c.legs.size(); ++i) Running(static_cast<std::int32_t>(i + 1), c.legs[i]);
    for (auto& [id, s] : t.services) s.account = payer->number;
    std::vector<std::size_t> released;
    std::vector<bool> talking(c.legs.size(), true);
    for (int second = 1; second < 4 * 3600 && released.size() < c.legs.size(); ++second) {
      for (std::size_t i = 0; i < c.legs.size(); ++i) {
        if (!talking[i]) continue;
        LegService& s = t.services[static_cast<std::int32_t>(i + 1)];
        const Leg asking{s.number, s.services, s.leg, s.tariff_group, s.seconds, s.id};
        if (server.Allowance(payer, {asking}, {s.id}).seconds > s.seconds) {
          ++s.seconds;
        } else {
          talking[i] = false;
          released.push_back(i);
        }
      }
      std::int64_t committed = 0;
      for (const auto& [id, s] : t.services)
        committed += server.LegCost(Leg{s.number, s.services, s.leg, s.tariff_group, s.seconds, id},
                                    s.seconds).amount;
      ASSERT_LE(committed, money) << "second " << second;
    }
    EXPECT_EQ(released, c.release_order);
    // The others talk on after the first release.
    for (std::size_t i : c.release_order) {
      if (i != c.release_order.front()) {
        EXPECT_GT(t.services[static_cast<std::int32_t>(i + 1)].seconds,
                  t.services[static_cast<std::int32_t>(c.release_order.front() + 1)].seconds);
      }
    }
  }
}

TEST_F(TariffArithmetic, AccountsThatBoundTheTalkAndThoseThatDoNot) {
  struct Case {
    const char* what;
    std::int32_t account;  // 0: no account
    Leg leg;
    std::int32_t seconds;
    std::int32_t error;
  };
  const Case cases[] = {
      {"3.50 pays no first minute", 40002, Called("88122345678"), 0, tariff_error::kNoMoney},
      {"nor a service of 50.00: beyond its money", 40002, Called("88122345678", "Срочный"), -1,
       tariff_error::kNoMoney},
      {"credit: -20.00 and a limit of 1000.00", 40003, Called("88122345678"), 108 * 60, 0},
      {"unlimited", 40004, Called("88122345678"), kUnlimitedSeconds, 0},
      {"cash at the counter", 0, Called("88122345678"), kUnlimitedSeconds, 0},
      {"locked", 40005, Called("88122345678"), 0, tariff_error::kAccountLocked},
      {"no tariff", 40001, Called("89161234567"), 0, tariff_error::kNoTariff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Duration d = server.Allowance(c.account ? t.FindAccount(c.account) : nullptr, {c.leg}, {});
    EXPECT_EQ(d.error, c.error);
    EXPECT_EQ(d.seconds, c.seconds);
  }
}

std::string Cp(std::string_view s) { return Utf8ToCp1251(s); }

// The module's side of the service queries, at the offsets of the interface,
// for the tariff key of blank 1001 (or another).
class TariffQueries : public ProbeTest {
 protected:
  struct Answer {
    std::int32_t status = -1;
    std::int32_t allowed = 0;
    std::int64_t amount = 0;
    std::int32_t id = 0;
  };

  void Authorise(const char* phone) {
    Record auth = NewQuery(20, 927, key_low, key_high);
    PutText(auth, 133, phone);
    ASSERT_TRUE(Ask(auth).answer);
    ASSERT_EQ(I32(auth, 24), 0) << phone;
  }
  Answer Open(const std::string& number, const std::string& services = "",
              std::int32_t leg = 0, std::int32_t kind = 14) {
    Record q = NewQuery(30, 1328, key_low, key_high);
    q.SetI32(48, leg).SetI32(52, kind).SetI32(1158, 21);
    PutText(q, 64, number);
    PutText(q, 133, Cp(services));
    EXPECT_TRUE(Ask(q).answer);
    return Answer{I32(q, 24), I32(q, 1182), 0, I32(q, 1166)};
  }
  Answer Start(std::int32_t id, const std::string& services = "") {
    Record q = NewQuery(40, 1194, key_low, key_high);
    q.SetI32(48, id).SetI32(60, 21);
    PutText(q, 149, Cp(services));
    EXPECT_TRUE(Ask(q).answer);
    return Answer{I32(q, 24), I32(q, 1186), 0, id};
  }
  Answer Recalc(std::int32_t id, std::int32_t seconds, const std::string& services = "") {
    Record q = NewQuery(50, 1146, key_low, key_high);
    q.SetI32(48, id).SetI32(52, seconds);
    PutText(q, 73, Cp(services));
    EXPECT_TRUE(Ask(q).answer);
    return Answer{I32(q, 24), I32(q, 1118), I64(q, 1126), id};
  }
  Answer Close(std::int32_t id, std::int32_t seconds, const std::string& services = "") {
    Record q = NewQuery(60, 1270, key_low, key_high);
    q.SetI32(48, id).SetI32(52, seconds).SetI32(64, 9);
    PutText(q, 72, Cp(services));
    EXPECT_TRUE(Ask(q).answer);
    return Answer{I32(q, 24), 0, I64(q, 1105), id};
  }
  Answer Longest(const std::string& number, std::int32_t leg = 0) {
    Record q = NewQuery(71, 1174, key_low, key_high);
    q.SetI32(48, 14).SetI32(1158, leg);
    PutText(q, 1089, number);
    EXPECT_TRUE(Ask(q).answer);
    return Answer{I32(q, 24), I32(q, 1162)};
  }
  std::int64_t Balance(std::int32_t account) {
    return emu.model().tariff.FindAccount(account)->balance;
  }

  std::int32_t key_low = 1001;
  std::int32_t key_high = 0;
};

constexpr const char* kSpb = "88122345678";  // 9.00 a minute, 2.00 to connect
constexpr const char* kNsk = "83832345678";  // 14.00, 2.00
constexpr const char* kKazan = "88432123456";  // 11.00 by the half minute, 2.00

TEST_F(TariffQueries, EveryQueryAnswersWhatTheMoneyLeftAllowsOlderLegsFirst) {
  Authorise("4951234567");  // 500.00
  EXPECT_EQ(Longest(kSpb).allowed, 55 * 60);
  Answer b = Open(kSpb);
  EXPECT_EQ(b.allowed, 55 * 60) << "what starting it now would allow";
  EXPECT_EQ(Start(b.id).allowed, 55 * 60);

  EXPECT_EQ(Longest(kNsk).allowed, 21 * 60) << "St Petersburg talks on beside a new leg";
  Answer c = Open(kNsk);
  EXPECT_EQ(Start(c.id).allowed, 21 * 60);
  EXPECT_EQ(Recalc(b.id, 0).allowed, 55 * 60) << "the older leg: Novosibirsk has committed nothing yet";
  EXPECT_EQ(Longest(kSpb).allowed, 55 * 60) << "a duration query about a running leg's number is that leg";

  // Ten minutes on: 92.00 and 142.00 committed.
  emu.clock().Advance(600);
  Recalc(b.id, 600);
  Recalc(c.id, 600);
  Answer rb = Recalc(b.id, 600);
  Answer rc = Recalc(c.id, 600);
  EXPECT_EQ(rb.allowed, 39 * 60);  // 2 + 9 * 39 <= 500 - 142
  EXPECT_EQ(rc.allowed, 21 * 60);  // 4 + 23 * 21 <= 500, St Petersburg talking on
  EXPECT_EQ(Longest(kNsk).allowed, rc.allowed);
  EXPECT_EQ(Longest(kSpb).allowed, rb.allowed);
  // Five more minutes without a report: the server counts them as talked
  // while a call talks on the legs' channel, and not once it is released.
  emu.model().calls.at(702).state = kCallStateTalk;  // channel 21
  const std::int32_t kazan = Longest(kKazan).allowed;
  emu.clock().Advance(300);
  EXPECT_EQ(Longest(kNsk).allowed, rc.allowed);
  EXPECT_LT(Longest(kKazan).allowed, kazan);
  emu.model().calls.at(702).state = kCallStateReleased;
  EXPECT_EQ(Longest(kKazan).allowed, kazan);

  // The younger leg stops at its limit; the older one may then talk on to
  // what the money left allows, and the account pays it all.
  EXPECT_EQ(Close(c.id, rc.allowed).status, 0);
  Answer last = Recalc(b.id, rc.allowed);
  EXPECT_GT(last.allowed, rc.allowed);
  EXPECT_EQ(Close(b.id, last.allowed).status, 0);
  for (std::int32_t id : {b.id, c.id}) EXPECT_EQ(emu.model().tariff.services.at(id).unpaid, 0);
  EXPECT_GE(Balance(40001), 0);
  EXPECT_TRUE(emu.violations().empty()) << emu.violations().front();
}

TEST_F(TariffQueries, ADebitAccountNeverPaysMoreThanItHolds) {
  Authorise("4951234567");  // 500.00
  Answer b = Open(kSpb);
  Answer c = Open(kNsk);
  Start(b.id);
  Start(c.id);
  // Both talk 50 minutes, far beyond their allowance.
  EXPECT_EQ(Close(b.id, 3000).amount, 452 * kUnit);
  Answer closed = Close(c.id, 3000);
  EXPECT_EQ(closed.status, 0);
  EXPECT_EQ(closed.amount, 702 * kUnit) << "the leg's price is answered in full";
  EXPECT_EQ(Balance(40001), 0);
  EXPECT_EQ(emu.model().tariff.services.at(c.id).unpaid, 654 * kUnit);
}

TEST_F(TariffQueries, RefusalsChargeNothing) {
  Authorise("4957654321");  // 3.50
  // Services the money cannot pay: the leg does not start, and its close
  // charges nothing.
  Answer urgent = Open(kSpb, "Срочный");
  EXPECT_LT(urgent.allowed, 0);
  EXPECT_EQ(Start(urgent.id, "Срочный").status, tariff_error::kNoMoney);
  EXPECT_EQ(Recalc(urgent.id, 60, "Срочный").status, tariff_error::kUnknownService)
      << "a service that never started is not running";
  Answer closed = Close(urgent.id, 60, "Срочный");
  EXPECT_EQ(closed.status, 0);
  EXPECT_EQ(closed.amount, 0);

  // A close with services the server does not know fails as a recalculation
  // does, and leaves the service open.
  Answer plain = Open(kSpb);
  ASSERT_EQ(Start(plain.id).status, 0);
  EXPECT_EQ(Recalc(plain.id, 0, "Икра").status, tariff_error::kUnknownService);
  EXPECT_EQ(Close(plain.id, 0, "Икра").status, tariff_error::kUnknownService);
  EXPECT_EQ(emu.model().tariff.services.at(plain.id).state, 2);
  EXPECT_EQ(Close(plain.id, 0).status, 0);
  EXPECT_EQ(Balance(40002), 35000);
}

TEST_F(TariffQueries, ALegBeyondItsMoneyHearsANegativeAllowance) {
  Authorise("4957654321");  // 3.50
  Answer b = Open(kSpb);
  Answer started = Start(b.id);
  EXPECT_EQ(started.status, 0);
  EXPECT_EQ(started.allowed, 0) << "not a second of talk, but nothing owed yet";
  Answer noted = Recalc(b.id, 0, "Уведомл.");  // 10.00
  EXPECT_EQ(noted.status, 0);
  EXPECT_LT(noted.allowed, 0);
  EXPECT_EQ(noted.amount, 10 * kUnit);
}

TEST_F(TariffQueries, LegFlagAndServiceKind) {
  Authorise("4951234567");
  // The calling party's own leg: 0.50 a minute, not the 1.50 of the number.
  for (auto [flag, amount] : {std::pair{2, 1 * kUnit}, std::pair{0, 3 * kUnit}}) {
    Record cost = NewQuery(72, 1206, key_low, key_high);
    cost.SetI32(48, 14).SetI32(52, flag).SetI32(1162, 1).SetI32(1166, 1).SetI32(1174, 1186);
    cost.SetI32(1178, 1194).SetI32(1182, 1198).SetI32(1194, 61);
    PutText(cost, 56, "84951234567");
    ASSERT_TRUE(Ask(cost).answer);
    EXPECT_EQ(I64(cost, 1198), amount) << "leg flag " << flag;
  }
  Answer a = Open("84951234567", "", 2);
  Start(a.id);
  EXPECT_EQ(Recalc(a.id, 61).amount, 1 * kUnit);

  // Services are priced by their names, whatever kind the query carries.
  Answer other_kind = Open(kSpb, "Срочный", 0, 12);
  EXPECT_EQ(other_kind.status, 0);
  Record services = NewQuery(31, 1190, key_low, key_high);
  services.SetI32(52, 12);
  PutText(services, 133, Cp("Срочный,Вызов"));
  ASSERT_TRUE(Ask(services).answer);
  EXPECT_EQ(I32(services, 24), 0);
  EXPECT_EQ(I64(services, 1178), 65 * kUnit);
}

TEST_F(TariffQueries, TheBlanksTariffErrorIsItsLastQuerysStatus) {
  auto error_of = [&](std::uint32_t blank) {
    Record r(13);
    EXPECT_TRUE(Forward(0x3001A, blank, &r).answer);
    return I32(r, 9);
  };
  EXPECT_EQ(error_of(1002), 0) << "before any query";
  key_low = 1002;
  key_high = 1;
  Record caller = NewQuery(5, 263, key_low, key_high);
  PutText(caller, 64, "4957654321");  // 3.50
  ASSERT_TRUE(Ask(caller).answer);
  EXPECT_EQ(Longest(kSpb).status, tariff_error::kNoMoney);
  EXPECT_EQ(error_of(1002), tariff_error::kNoMoney);
  EXPECT_EQ(error_of(1001), 0) << "another blank's key";
  Record offered = NewQuery(70, 7660, key_low, key_high);
  offered.SetI32(48, 14).SetI32(52, 100).SetI32(56, 60);
  ASSERT_TRUE(Ask(offered).answer);
  EXPECT_EQ(error_of(1002), 0) << "a success answers 0";
  emu.model().blanks.at(1002).tariff_error = 0x102;
  EXPECT_EQ(error_of(1002), 0x102) << "unless the scenario sets it";
}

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
  Record spent = NewQuery(21, 109, 1001, 0);
  ASSERT_TRUE(Ask(spent).answer);
  EXPECT_EQ(I64(spent, 52), 480 * kUnit) << "what the running leg has cost so far";

  // A second leg to Novosibirsk talks on beside it: at 1260 s the running
  // leg bills its 23rd minute and the two cost 505.00.
  Record longest = NewQuery(71, 1174, 1001, 0);
  longest.SetI32(48, 14).SetI32(1158, 0);
  PutText(longest, 1089, "83832345678");
  ASSERT_TRUE(Ask(longest).answer);
  EXPECT_EQ(I32(longest, 1162), 1259);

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
