/*
 * Takes a tBlankTarService through its life against a scripted server: query 30 opens it, 40
 * starts it, 50 recalculates and 60 closes it. The tests compare the bytes sent with an expected
 * layout, and then the values the service keeps from the answers. Open gives a service that is
 * created but not running, Started one that can be recalculated and closed. The failure tests
 * spoil one query with MakeFail and check which values survive. Time moves only when a test sets
 * now_, often with milliseconds, to show where a time is cut to whole seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/rmt_call.h"
#include "services/blank_tar_service.h"
#include "tariff_fixture.h"

namespace roundup::testing {
namespace {

class TarServiceTest : public TariffTest {
 protected:
  void SetUp() override {
    TariffTest::SetUp();
    InstallAnswers();
  }
  // A server that opens, starts, recalculates and closes every service.
  void InstallAnswers() {
    host_.answers[PT_QUERY_OPEN_SERVICE] = [](RecordView& q) {
      q.SetI32(1166, 4242);  // service id
      q.SetI32(1170, 10);    // recalculation period
      q.SetI32(1182, 600);   // allowed seconds
      return true;
    };
    host_.answers[PT_QUERY_START_SERVICE] = [](RecordView& q) {
      // Differs from the 600 given at opening, so a test can tell which answer the service holds.
      q.SetI32(1186, 550);
      return true;
    };
    host_.answers[PT_QUERY_RECALC_SERVICE] = [this](RecordView& q) {
      // The allowed time depends on the question, 500 - 60 = 440 for 60 seconds, and the amount
      // grows by one with each answer, so a stale value can be told from a new one. The counter is
      // not reset by InstallAnswers; loops therefore save the amount and compare with that.
      q.SetI32(1118, 500 - q.I32(52));
      q.SetI64(1126, 12500 + recalcs_++);
      return true;
    };
    host_.answers[PT_QUERY_CLOSE_SERVICE] = [](RecordView& q) {
      q.SetI64(1105, 99000);
      return true;
    };
  }

  std::unique_ptr<tBlankTarService> Open(DateTime time = At(11, 59, 0, 900)) {
    return std::make_unique<tBlankTarService>(*blank_, tariff_leg::kPartyB, 3, time, "84951234567",
                                              "1234567", "SMS,WAKE", 17);
  }
  std::unique_ptr<tBlankTarService> Started() {
    auto s = Open();
    // An ASSERT cannot be used here, since it returns without a value and so needs a void
    // function.
    EXPECT_TRUE(s->Start(17, 0, At(12, 0, 0), "84951234567", "SMS", false));
    return s;
  }

  int recalcs_ = 0;
};

TEST_F(TarServiceTest, CreationSendsQuery30AndKeepsTheServersAnswers) {
  auto s = Open();

  ASSERT_EQ(host_.Count(PT_QUERY_OPEN_SERVICE), 1);
  // The whole record is compared. The time passed in was 11:59:00.900 and goes out as 11:59:00.
  EXPECT_TRUE(SameBytes(host_.Last().bytes,
                        Layout(1328, 30, kKeyLow, kKeyHigh)
                            .I32(48, 0)
                            .I32(52, 3)
                            .F64(56, At(11, 59, 0))
                            .Text(64, "84951234567")
                            .Text(133, "SMS,WAKE")
                            .I32(1158, 17)
                            .Text(1190, "1234567")));
  EXPECT_EQ(s->ServiceState(), service_state::kCreated);
  EXPECT_EQ(s->ServiceId(), 4242);
  EXPECT_EQ(s->RecalcPeriod(), 10);
  EXPECT_EQ(s->AllowedSeconds(), 600);
  EXPECT_EQ(s->TarTime(), At(11, 59, 0));
  EXPECT_EQ(s->UpdateTime(), now_);
  EXPECT_EQ(s->Amount(), 0);
  // Nothing has been asked yet; -1 keeps this apart from a question about 0 seconds.
  EXPECT_EQ(s->LastSeconds(), -1);
}

TEST_F(TarServiceTest, OverlongTextsAreCutToTheirFieldsAndStayTerminated) {
  const std::string number(200, '7');
  const std::string services(3000, 'S');
  tBlankTarService s(*blank_, tariff_leg::kPartyA, 3, now_, number, number, services, 1);
  SentQuery& q = host_.Last();
  // Each text is cut so that a terminator still fits: 1024 characters in the 1025 bytes at 133,
  // and 64 in the 65 bytes at 1190. The integer at 1158 comes directly after the services, 133 +
  // 1025 = 1158, so an overrun of that text would spoil it.
  EXPECT_EQ(q.Text(64, 69), std::string(64, '7'));
  EXPECT_EQ(q.Text(133, 1025), std::string(1024, 'S'));
  EXPECT_EQ(q.I32(1158), 1);
  EXPECT_EQ(q.Text(1190, 65), std::string(64, '7'));
}

TEST_F(TarServiceTest, FailedCreationLeavesStateZero) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_OPEN_SERVICE, how);
    auto s = Open();
    // The constructor reports a failure through the state alone, so callers have to check it after
    // creating a service.
    EXPECT_EQ(s->ServiceState(), service_state::kNotCreated);
    EXPECT_EQ(s->ServiceId(), 0);
    EXPECT_FALSE(s->IsRunning());
  }
}

TEST_F(TarServiceTest, StartSendsQuery40OnlyFromStateOne) {
  auto s = Open();
  now_ = At(12, 0, 20, 700);
  ASSERT_TRUE(s->Start(21, 0, At(12, 0, 15, 999), "8495", "SMS", false));
  // Times are cut, not rounded: the clock's 12:00:20.700 goes out as 12:00:20 at offset 52, and
  // the given 12:00:15.999 as 12:00:15 at 68.
  EXPECT_TRUE(SameBytes(host_.Last().bytes,
                        Layout(1194, 40, kKeyLow, kKeyHigh)
                            .I32(48, 4242)
                            .F64(52, At(12, 0, 20))
                            .I32(60, 21)
                            .F64(68, At(12, 0, 15))
                            .Text(80, "8495")
                            .Text(149, "SMS")));
  EXPECT_EQ(s->ServiceState(), service_state::kStarted);
  EXPECT_EQ(s->AllowedSeconds(), 550);
  EXPECT_EQ(s->LastServices(), "SMS");

  // Started already, or never created: nothing is sent.
  EXPECT_FALSE(s->Start(21, 0, now_, "8495", "SMS", false));
  MakeFail(host_, PT_QUERY_OPEN_SERVICE, Failure::kRefused);
  EXPECT_FALSE(Open()->Start(21, 0, now_, "8495", "SMS", false));
  // Both refused starts failed before reaching the server, so the count is still that of the first
  // start.
  EXPECT_EQ(host_.Count(PT_QUERY_START_SERVICE), 1);
}

TEST_F(TarServiceTest, StartWithTheFlagSendsNoStartTime) {
  auto s = Open();
  ASSERT_TRUE(s->Start(21, 0, now_, "8495", "", true));
  // The last argument puts -1 in the place of the current time.
  EXPECT_EQ(host_.Last().F64(52), -1.0);
}

TEST_F(TarServiceTest, FailedStartKeepsTheServiceCreated) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_START_SERVICE, how);
    auto s = Open();
    EXPECT_FALSE(s->Start(21, 0, now_, "8495", "SMS", false));
    EXPECT_EQ(s->ServiceState(), service_state::kCreated);
    // Still the value from opening; the 550 of a successful start never arrived.
    EXPECT_EQ(s->AllowedSeconds(), 600);
    EXPECT_EQ(s->LastServices(), "");
  }
}

TEST_F(TarServiceTest, RecalculateSendsQuery50AndStoresTheAnswer) {
  auto s = Started();
  now_ = At(12, 1, 10, 300);
  ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
  // Offset 65 carries the time of the previous tariffing, here the opening at 11:59:00. On success
  // the new time, 12:01:10, takes its place and is sent as the previous one in the next query.
  EXPECT_TRUE(SameBytes(host_.Last().bytes,
                        Layout(1146, 50, kKeyLow, kKeyHigh)
                            .I32(48, 4242)
                            .I32(52, 60)
                            .F64(56, At(12, 1, 10))
                            .U8(64, 0)
                            .F64(65, At(11, 59, 0))
                            .Text(73, "SMS")));
  EXPECT_EQ(s->TarTime(), At(12, 1, 10));
  EXPECT_EQ(s->AllowedSeconds(), 440);
  EXPECT_EQ(s->Amount(), 12500);
  EXPECT_EQ(s->ServiceState(), service_state::kStarted);

  ASSERT_TRUE(s->Recalculate(70, true, "SMS", 0, false));
  EXPECT_EQ(host_.Last().View().U8(64), 1);
  EXPECT_EQ(host_.Last().F64(65), At(12, 1, 10));
  // A final recalculation changes the state, yet the service still counts as running and can be
  // asked and closed.
  EXPECT_EQ(s->ServiceState(), service_state::kFinal);
  EXPECT_TRUE(s->IsRunning());
}

TEST_F(TarServiceTest, RecalculateAsksOnlyWhenTheQuestionChanges) {
  struct Case {
    const char* name;
    std::int32_t seconds;
    bool final;
    const char* services;
    std::int32_t option;
    bool forced;
    bool asks;
  };
  // Each row differs from the first question, 60 seconds of "SMS", in one argument. Only an exact
  // repeat is answered from memory, and forcing overrides even that.
  const Case cases[] = {
      {"the same question", 60, false, "SMS", 0, false, false},
      {"forced", 60, false, "SMS", 0, true, true},
      {"final", 60, true, "SMS", 0, false, true},
      {"other seconds", 61, false, "SMS", 0, false, true},
      {"other services", 60, false, "SMS,WAKE", 0, false, true},
      {"other option", 60, false, "SMS", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Started();
    ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
    // The host's count runs on through all rows, so only the difference belongs to this one.
    const int before = host_.Count(PT_QUERY_RECALC_SERVICE);
    EXPECT_TRUE(s->Recalculate(c.seconds, c.final, c.services, c.option, c.forced));
    EXPECT_EQ(host_.Count(PT_QUERY_RECALC_SERVICE) - before, c.asks ? 1 : 0);
  }
}

TEST_F(TarServiceTest, ARepeatedQuestionAnswersTheLastResultEvenAFailure) {
  auto s = Started();
  MakeFail(host_, PT_QUERY_RECALC_SERVICE, Failure::kRefused);
  EXPECT_FALSE(s->Recalculate(60, false, "SMS", 0, false));
  // The server would now agree, but the repeated question returns the stored failure without being
  // sent. A caller who wants another try has to force it or change the question.
  host_.answers[PT_QUERY_RECALC_SERVICE] = [](RecordView&) { return true; };
  EXPECT_FALSE(s->Recalculate(60, false, "SMS", 0, false));
  EXPECT_EQ(host_.Count(PT_QUERY_RECALC_SERVICE), 1);
  EXPECT_FALSE(s->LastOk());
}

TEST_F(TarServiceTest, AfterAFinalRecalculationTheSameQuestionAsksAgain) {
  auto s = Started();
  ASSERT_TRUE(s->Recalculate(60, true, "SMS", 0, false));
  // Only the final flag differs from the question before. It is still sent, so a final
  // recalculation does not bar later ones.
  ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
  EXPECT_EQ(host_.Count(PT_QUERY_RECALC_SERVICE), 2);
}

TEST_F(TarServiceTest, RecalculateNeedsARunningService) {
  auto s = Open();
  // Forcing does not help a service that was never started: nothing is sent, and the question is
  // not recorded either.
  EXPECT_FALSE(s->Recalculate(60, false, "SMS", 0, true));
  EXPECT_EQ(host_.Count(PT_QUERY_RECALC_SERVICE), 0);
  EXPECT_EQ(s->LastSeconds(), -1);
}

TEST_F(TarServiceTest, FailedRecalculationRecordsTheQuestionButKeepsTheValues) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    InstallAnswers();
    auto s = Started();
    ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
    const Money amount = s->Amount();
    MakeFail(host_, PT_QUERY_RECALC_SERVICE, how);
    // Moved forward so that a tariff time wrongly taken from the failed query would differ from
    // the 12:00:10 of the earlier success.
    now_ = At(12, 5, 0);
    EXPECT_FALSE(s->Recalculate(90, true, "WAKE", 0, false));
    // The question is recorded even though it failed, which is what lets a repeat return the
    // failure. The server's values and the state stay as they were, so a failed final question
    // does not make the service final.
    EXPECT_EQ(s->LastSeconds(), 90);
    EXPECT_TRUE(s->LastFinal());
    EXPECT_EQ(s->LastServices(), "WAKE");
    EXPECT_FALSE(s->LastOk());
    EXPECT_EQ(s->ServiceState(), service_state::kStarted);
    EXPECT_EQ(s->Amount(), amount);
    EXPECT_EQ(s->AllowedSeconds(), 440);
    EXPECT_EQ(s->TarTime(), At(12, 0, 10));
    // The next round expects its first recalculation at 12:00:10 again.
    now_ = At(12, 0, 10, 400);
  }
}

TEST_F(TarServiceTest, CloseSendsTheLastRecalculationTimeForTheSameSeconds) {
  auto s = Started();
  now_ = At(12, 1, 10, 300);
  ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
  now_ = At(12, 3, 0, 500);
  s->SetCallTimes(31, 99, At(12, 0, 5), At(12, 1, 9));
  ASSERT_TRUE(s->Close(60, 9, "SMS", 0));
  // The seconds match the last recalculation, so its time, 12:01:10, is sent although the clock
  // already shows 12:03:00.
  EXPECT_TRUE(SameBytes(host_.Last().bytes,
                        Layout(1270, 60, kKeyLow, kKeyHigh)
                            .I32(48, 4242)
                            .I32(52, 60)
                            .F64(56, At(12, 1, 10))
                            .I32(64, 9)
                            .Text(72, "SMS")
                            .F64(1129, At(12, 0, 5))
                            .F64(1137, At(12, 1, 9))
                            .I32(1145, 31)));
  EXPECT_EQ(s->Amount(), 99000);
  // Closing stores the server's amount but does not change the state.
  EXPECT_EQ(s->ServiceState(), service_state::kStarted);
}

TEST_F(TarServiceTest, CloseWithOtherSecondsSendsNowAndAMissingCallEndIsNow) {
  auto s = Started();
  ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
  now_ = At(12, 3, 0, 500);
  ASSERT_TRUE(s->Close(75, 510, "", 0));
  // 75 seconds were never recalculated, so the present time is sent, cut to 12:03:00. The call end
  // was not set either and is also taken from the clock, but keeps its half second.
  EXPECT_EQ(host_.Last().F64(56), At(12, 3, 0));
  EXPECT_EQ(host_.Last().F64(1137), At(12, 3, 0, 500));
  EXPECT_EQ(s->LastServices(), "");
}

TEST_F(TarServiceTest, MarkCallEndTakesNow) {
  auto s = Started();
  // An end of 0 counts as missing and would become the time of closing. MarkCallEnd fixes it at
  // 12:02:00, so the close at 12:04:00 must send the earlier time.
  s->SetCallTimes(1, 0, At(12, 0, 5), 0);
  now_ = At(12, 2, 0);
  s->MarkCallEnd();
  now_ = At(12, 4, 0);
  ASSERT_TRUE(s->Close(0, 9, "", 0));
  EXPECT_EQ(host_.Last().F64(1137), At(12, 2, 0));
}

TEST_F(TarServiceTest, CallTimesComeFromTheCallsTariffCounters) {
  host_.request_answers[PT_REQ_CALL_TARIFF_COUNTERS] = [](RecordView& r) {
    r.SetI32(9, 111);
    r.SetI32(13, 222);
    // In this record the call's end, at 17, comes before its start, at 25; swapping them would
    // exchange the two times checked below.
    r.SetF64(17, At(12, 1, 0));
    r.SetF64(25, At(12, 0, 1));
    return true;
  };
  tRMTCall call(0x991);
  auto s = Started();
  s->SetCallTimes(call.GetTariffCounters());
  EXPECT_EQ(s->CallValue(), 222);
  EXPECT_EQ(s->CallStart(), At(12, 0, 1));
  EXPECT_EQ(s->CallEnd(), At(12, 1, 0));
}

TEST_F(TarServiceTest, FailedCloseKeepsTheAmount) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    InstallAnswers();
    auto s = Started();
    ASSERT_TRUE(s->Recalculate(60, false, "SMS", 0, false));
    const Money amount = s->Amount();
    MakeFail(host_, PT_QUERY_CLOSE_SERVICE, how);
    EXPECT_FALSE(s->Close(60, 9, "WAKE", 0));
    EXPECT_EQ(s->Amount(), amount);
    // Unlike a failed recalculation, a failed close does not record the services it was called
    // with.
    EXPECT_EQ(s->LastServices(), "SMS");
  }
}

TEST_F(TarServiceTest, EveryQueryCarriesTheKeyTheHostGivesAKeylessBlank) {
  auto keyless = KeylessBlank();
  host_.request_answers[PT_REQ_BLANK_TARIFF_KEY] = [](RecordView& r) {
    // The two halves of the key are at 13 and 17 in the host's answer and must turn up at 16 and
    // 20 in the query.
    r.SetI32(13, 8);
    r.SetI32(17, 0x12);
    return true;
  };
  tBlankTarService s(*keyless, tariff_leg::kPartyA, 3, now_, "1", "1", "", 1);
  EXPECT_EQ(host_.Last().I32(16), 8);
  EXPECT_EQ(host_.Last().I32(20), 0x12);
}

}  // namespace
}  // namespace roundup::testing
