/*
 * Checks how a blank obtains prices, talk limits and running services from the scripted server,
 * and how often it asks for them. Tests script the answers in host_, drive standard_ and then
 * inspect the recorded queries, since a cached answer differs from a fresh one by the query count
 * alone. Cached answers are keyed by the minute of the clock, so moving now_ makes them expire,
 * and SetOrderedDuration(-1) drops them at once. Tests that run a service call Activate() first to
 * open the account. Amounts are in ten-thousandths: 125000 is 12.50.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/regional_settings.h"
#include "base/win1251.h"
#include "frame/module_log.h"
#include "frame/object_manager.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "services/tariff_errors.h"
#include "standard/tariff_cache.h"
#include "standard_fixture.h"

namespace roundup::testing {
namespace {

class StandardPricingTest : public StandardTest {
 protected:
  Money Cost(std::int32_t seconds = 60, const std::string& number = "8495111",
             std::int32_t* error = nullptr, const std::string& services = "") {
    // Leg, the -1 and the clock source are fixed here, so two calls with the same arguments ask
    // the same question as long as the minute stays the same.
    return standard_->QueryCost(seconds, number, error, tariff_leg::kPartyB, services, -1,
                                platform::Now());
  }
};

TEST_F(StandardPricingTest, OneRequestPerMinuteForTheSameQuestion) {
  LegCost(125000);
  EXPECT_EQ(Cost(), 125000);
  now_ = At(12, 0, 59, 990);
  EXPECT_EQ(Cost(60, " 8495111 "), 125000);  // the same question: numbers are trimmed
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 1);
  // Expiry follows the calendar minute, not the age of the answer: 10 ms after the previous call
  // the minute changes and the server is asked again.
  now_ = At(12, 1, 0);
  EXPECT_EQ(Cost(), 125000);
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 2);
  EXPECT_EQ(Cost(120), 125000);  // other seconds: another question
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 3);
}

TEST_F(StandardPricingTest, CachedAmountsSurviveTheRussianDecimalComma) {
  // The cache once kept "12,50000,0" under the Russian settings and read it back
  // as 12 with error 50000.
  SetRegional(RussianRegionalSettings());
  LegCost(125000);
  std::int32_t error = -1;
  // The first call fills the cache and the second reads it back, so the check covers the stored
  // form of the amount as well as the server's answer. The -1 above shows that the error is really
  // written.
  Cost(60, "8495111", &error);
  EXPECT_EQ(Cost(60, "8495111", &error), 125000);
  EXPECT_EQ(error, 0);
}

TEST_F(StandardPricingTest, FailuresAreCachedWithTheirError) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    // Both the query log and the cache must be emptied per failure. With the cache kept, the
    // second failure would be answered by the first one's entry and the count would be 0.
    host_.queries.clear();
    standard_->SetOrderedDuration(-1);  // empties the cache
    MakeFail(host_, PT_QUERY_LEG_COST, how);
    std::int32_t first = 0, second = 0;
    EXPECT_EQ(Cost(60, "8495111", &first), kNoCost);
    EXPECT_EQ(Cost(60, "8495111", &second), kNoCost);
    EXPECT_NE(first, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 1);
  }
}

TEST_F(StandardPricingTest, NothingToPriceAsksNothing) {
  // Zero or negative seconds cost 0 with no query, which differs from kNoCost, the result of a
  // failed question.
  EXPECT_EQ(Cost(0, "8495111"), 0);
  EXPECT_EQ(Cost(-5, "8495111"), 0);
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 0);
}

TEST_F(StandardPricingTest, CacheKeys) {
  const DateTime t = At(12, 0, 59, 999);
  // A key time is the start of the minute plus one second, so 12:00:59.999 becomes 12:00:01 and
  // does not round up to 12:01.
  EXPECT_EQ(TariffCache::KeyTime(t), At(12, 0, 1));
  // Every minute's start keys to that minute, which a floor of t x 1440 misses
  // for some of them.
  for (int minute = 0; minute < 24 * 60; ++minute) {
    const DateTime start = At(minute / 60, minute % 60, 0);
    ASSERT_EQ(ToStamp14(TariffCache::KeyTime(start)), ToStamp14(AddSeconds(start, 1)))
        << ToStamp14(start);
  }
  // The parts are the kind of question, the 14-digit time, the seconds in hex (60 is 0000003C),
  // the number right-aligned in 32 places, -1 as FFFFFFFF, the services and the flag. An equals
  // sign in a text becomes a bar, as in 84|95.
  EXPECT_EQ(TariffCache::CostKey(t, 60, "84=95", "SMS", true),
            "1_202405011200010000003C" + std::string(27, ' ') + "84|95FFFFFFFFSMS1");
  EXPECT_EQ(TariffCache::LegDurationKey(t, "1", "", false),
            "2_20240501120001" + std::string(31, ' ') + "1FFFFFFFF0");
  // This key carries two numbers, each padded to 32 places and followed by its own FFFFFFFF, and
  // has no flag at the end.
  EXPECT_EQ(TariffCache::TalkDurationKey(t, "2", "A=B", "3"),
            "3_20240501120001" + std::string(31, ' ') + "2FFFFFFFFA|B" + std::string(31, ' ') +
                "3FFFFFFFF");
}

TEST_F(StandardPricingTest, CallerChangeEmptiesTheCachesWhenTheZoneChanges) {
  LegCost(10000);
  std::int32_t zone = 1;
  host_.request_answers[PT_REQ_BLANK_ZONE] = [&zone](RecordView& r) {
    r.SetI32(9, zone);
    return true;
  };
  host_.answers[PT_QUERY_CALLING_PARTY] = [](RecordView&) { return true; };
  Cost();
  standard_->SetTarCaller("555");  // same zone: kept
  Cost();
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 1);
  // The zone changes while the caller is being looked up, so the blank sees zone 1 before the
  // query and zone 2 after it. That difference empties the cache, and the next Cost() asks again.
  host_.answers[PT_QUERY_CALLING_PARTY] = [&zone](RecordView&) {
    zone = 2;
    return true;
  };
  standard_->SetTarCaller("666");
  Cost();
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 2);
}

TEST_F(StandardPricingTest, TariffNumberOfPartyB) {
  struct Case {
    const char* phones;
    const char* code;
    SpecialNumberLists special;
    const char* number;
  };
  // The first listed phone is used: trunk 8, code 495 and 111 give 8495111. A phone without a code
  // gets no trunk. A special number with a code prices the bare code, without one it is priced
  // itself, and a code with neither phone nor special number gives nothing.
  const Case cases[] = {
      {"111,222", "495", {}, "8495111"},
      {"111", "", {}, "111"},
      {"", "495", {"", "123", "", ""}, "8495"},  // the special number is not priced
      {"", "", {"", "", "07", ""}, "07"},
      {"", "495", {}, ""},
  };
  for (const Case& c : cases) {
    standard_->SetDestPhones(c.phones);
    standard_->SetDestCode(c.code);
    standard_->SetSpecialNumbers(c.special);
    EXPECT_EQ(standard_->GetTarNumberB(), c.number) << c.phones << "/" << c.code;
  }
  // Until this answer is set, the cases above are built with trunk 8. Now "0", 495 and 111 give
  // 0495111.
  host_.request_answers[PT_REQ_PARAMETER] = [](RecordView& r) {
    r.SetFixedText(17, 3, "0");  // the host's trunk prefix
    return true;
  };
  standard_->SetDestPhones("111");
  standard_->SetDestCode("495");
  EXPECT_EQ(standard_->GetTarNumberB(), "0495111");
}

// The longest talk: which legs are asked and how a running service's own
// allowance combines with the answer.
TEST_F(StandardPricingTest, LongestTalkAsksOnlyWhatNoServiceKnows) {
  Activate();
  standard_->SetDestPhones("111");
  standard_->SetLocPhones("222");
  LongestTalk(500);
  std::int32_t error = -1;
  EXPECT_EQ(standard_->GetMaxDuration(&error), 500);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(host_.Last().I32(72), 2);  // both legs asked

  // Nothing to ask: no number, no services.
  std::unique_ptr<StandardBlank> empty(MakeBlank(kKeyHigh, kKeyLow));
  const int before = host_.Count(PT_QUERY_LONGEST_TWO_LEGS);
  EXPECT_EQ(empty->GetMaxDuration(), -1);
  EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_TWO_LEGS), before);

  // The server refusing: 0 seconds and its status.
  LongestTalk(0, 0x33);
  // Without this the cached 500 seconds would be returned and the refusal never seen.
  standard_->SetOrderedDuration(-1);
  EXPECT_EQ(standard_->GetMaxDuration(&error), 0);
  EXPECT_EQ(error, 0x33);
}

TEST_F(StandardPricingTest, RunningServiceOfBLimitsTheTalk) {
  Activate();
  standard_->SetDestPhones("111");
  standard_->SetLocPhones("222");
  // Party B's service runs with 300 s allowed; only party A is asked.
  Services(300, 300);
  ASSERT_TRUE(standard_->ChargeServicesOnB());
  struct Case {
    std::int32_t asked, result;
  };
  // The smaller limit wins: an answer of 200 beats the service's 300, while an answer of 900 is
  // cut to 300.
  for (const Case& c : {Case{200, 200}, Case{900, 300}}) {
    LongestTalk(c.asked);
    standard_->SetOrderedDuration(-1);
    EXPECT_EQ(standard_->GetMaxDuration(), c.result);
    EXPECT_EQ(host_.Last().I32(72), 1);  // one leg, and it is A's
    // Leg entries begin at byte 80 of the query, with the number at offset 4 and the leg at 1102.
    EXPECT_EQ(host_.Last().Text(80 + 4, 64), "222");
    EXPECT_EQ(host_.Last().I32(80 + 1102), tariff_leg::kPartyA);
  }
}

TEST_F(StandardPricingTest, ClosingServicesAddsTheirAmounts) {
  Activate();
  standard_->SetDestPhones("111");
  Services(300, 300, 25000);
  ASSERT_TRUE(standard_->ChargeServicesOnB());
  // The amount of a running service belongs to the order before it is closed. Closing then books
  // the amount from the server's closing answer in the sum of party B.
  EXPECT_EQ(standard_->GetOrderAmount(), 25000);  // counted while running
  standard_->CloseServiceB(90, "", /*forced=*/true);
  EXPECT_EQ(standard_->ServiceB(), nullptr);
  EXPECT_EQ(standard_->GetSumB(), 25000);
  EXPECT_EQ(host_.Last().code, PT_QUERY_CLOSE_SERVICE);
  EXPECT_EQ(host_.Last().I32(64), 501);  // end code + 501 when forced
  EXPECT_EQ(host_.Last().I32(52), 90);
}

TEST_F(StandardPricingTest, ChargingServicesAloneFailsWhenTheServerFails) {
  Activate();
  standard_->LoadFields("16=SMS\r\n7=111\r\n");
  // The message shown after a failure is found in two steps: the host gives the tariff error code,
  // then the text for it.
  host_.request_answers[PT_REQ_BLANK_TARIFF_ERROR] = [](RecordView& r) {
    r.SetI32(9, 0x12);
    return true;
  };
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetFixedText(17, 8, "down");
    return true;
  };
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_SERVICES_COST, how);
    EXPECT_FALSE(standard_->ChargeServicesAlone());
    EXPECT_EQ(standard_->GetSumB(), 0);
    EXPECT_FALSE(standard_->GetLastMessage().empty());
  }
  host_.answers[PT_QUERY_SERVICES_COST] = [](RecordView& q) {
    q.SetI64(1178, 30000);
    return true;
  };
  // The sum is exactly one charge, 30000, which also shows that the failed attempts before it
  // added nothing.
  EXPECT_TRUE(standard_->ChargeServicesAlone());
  EXPECT_EQ(standard_->GetSumB(), 30000);
}

TEST_F(StandardPricingTest, ServiceOfAWithoutMoneyWarnsAndStays) {
  // No call A is attached: nothing starts.
  EXPECT_FALSE(standard_->StartServiceA());
  EXPECT_EQ(host_.Count(PT_QUERY_OPEN_SERVICE), 0);

  SetModuleRegistry(new tObjectManager);
  host_.request_answers[PT_REQ_BLANK_CALL] = [](RecordView& r) {
    // The call is reported for party A alone; other legs are refused and stay without one.
    if (r.U8(9) != 'A') return false;
    r.SetU32(10, 0x500);
    return true;
  };
  host_.request_answers[PT_REQ_CALL_NUMBER] = [](RecordView& r) {
    r.SetFixedText(13, 128, "4951234567");
    return true;
  };
  AnswerRequest(PT_REQ_CALL_CHANNEL, 21);
  for (std::uint32_t request : {PT_REQ_CALL_COMMAND_18, PT_REQ_BLANK_SHOW_MESSAGE})
    host_.request_answers[request] = [](RecordView&) { return true; };
  Activate();
  Services(300, 300);
  // Zero seconds means no money for a talk, although the service itself opens with 300 seconds.
  // StartServiceA() still succeeds and keeps the service, so the caller has to close it later.
  LongestTalk(0);
  ASSERT_TRUE(standard_->StartServiceA());
  ASSERT_NE(standard_->ServiceA(), nullptr);  // the service stays
  EXPECT_EQ(standard_->GetNumberA(), "4951234567");
  EXPECT_EQ(host_.RequestCount(PT_REQ_CALL_COMMAND_18), 1);
  EXPECT_EQ(standard_->GetLastMessage(), "Недостаточно денег для разговора!"_cp);
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_SHOW_MESSAGE), 1);

  // Never started: closed with 0 seconds and no services.
  standard_->CloseServiceA(90, "SMS", false);
  EXPECT_EQ(standard_->ServiceA(), nullptr);
  EXPECT_EQ(host_.Last().code, PT_QUERY_CLOSE_SERVICE);
  EXPECT_EQ(host_.Last().I32(52), 0);
  EXPECT_EQ(host_.Last().Text(72, 1024), "");
  // The blank is released while the registry is still in place, and the global pointer is cleared
  // last so that later tests do not find a deleted object.
  standard_.reset();
  delete ModuleRegistry();
  SetModuleRegistry(nullptr);
}

TEST_F(StandardPricingTest, OpeningTheSessionBuildsThePanelAndLoadsTheOffer) {
  Offered({{"SMS", 20, "@~"}, {"NOTE", 1020, "!05"}});
  standard_->authorize_error = 0;
  ASSERT_TRUE(standard_->OpenTarSession(true));
  EXPECT_EQ(standard_->GetAccountBound(), 1);
  EXPECT_EQ(host_.Count(PT_QUERY_OFFERED), 1);
  EXPECT_EQ(standard_->GetInfoText(), standard_->StoredInfoText());

  // The refusal leaves the account state alone: the fixture's AuthorizeAccount() hands back 0x21
  // and returns before forcing a state. The text for the code comes from the host.
  standard_->authorize_ok = false;
  standard_->authorize_error = 0x21;
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetFixedText(17, 8, "refused");
    return true;
  };
  EXPECT_FALSE(standard_->OpenTarSession(true));
  EXPECT_EQ(standard_->GetLastMessage(), "refused");
}

TEST_F(StandardPricingTest, NumberFormsAndPhoneInformationAreAskedOncePerNumber) {
  // When the server cannot translate, all three forms fall back to the trimmed number. That
  // fallback is remembered too, so the repeated call asks nothing, and neither does an empty
  // number.
  MakeFail(host_, PT_QUERY_TRANSLATE_NUMBER, Failure::kNotServed);
  std::string first, second, third;
  standard_->TranslateNumber(" 8495 ", first, second, third);
  EXPECT_EQ(first + "|" + second + "|" + third, "8495|8495|8495");
  standard_->TranslateNumber("8495", first, second, third);
  standard_->TranslateNumber("", first, second, third);
  EXPECT_EQ(host_.Count(PT_QUERY_TRANSLATE_NUMBER), 1);

  MakeFail(host_, PT_QUERY_PHONE_INFO, Failure::kRefused);
  EXPECT_EQ(standard_->FindPhoneInfo(""), 0);
  // A failed search gives -1 and is kept, so " 555" is answered without a second query once
  // trimmed. An empty number gives 0 instead.
  EXPECT_EQ(standard_->FindPhoneInfo("555"), -1);
  EXPECT_EQ(standard_->FindPhoneInfo(" 555"), -1);
  EXPECT_EQ(host_.Count(PT_QUERY_PHONE_INFO), 1);
}

TEST_F(StandardPricingTest, ABlankReleasedWithAServiceHeldFreesItAndSaysWhichLeg) {
  // The fixed hour decides the log's path, folder 2031_07_08 and a name starting with 03_, so the
  // file can be found again below.
  now_ = *EncodeDateTime(2031, 7, 8, 3, 0, 0);
  const std::string sep(1, platform::PathSeparator());
  const std::string file = platform::FolderOf(platform::ExecutablePath()) + "Logs" + sep +
                           "2031_07_08" + sep + "03_" + platform::FileNameOf(platform::ModulePath()) +
                           ".log";
  // A log left by an earlier run could already hold the expected words and make the check pass by
  // itself.
  std::remove(file.c_str());
  OpenLog();
  Activate();
  standard_->SetDestPhones("111");
  Services(300, 300);
  ASSERT_TRUE(standard_->ChargeServicesOnB());
  // The count is taken after the service has started, so any closing query sent during the release
  // would raise it.
  const std::size_t sent = host_.queries.size() + host_.requests.size();
  standard_.reset();
  // The log is closed before it is read, so that the line written during the release is in the
  // file.
  CloseLog();
  EXPECT_EQ(host_.queries.size() + host_.requests.size(), sent);  // nothing asked
  const std::string log = platform::ReadWholeFile(file).value_or("");
  EXPECT_NE(log.find(std::string("тарификацией стороны B"_cp)), std::string::npos) << log;
  std::remove(file.c_str());
}

}  // namespace
}  // namespace roundup::testing
