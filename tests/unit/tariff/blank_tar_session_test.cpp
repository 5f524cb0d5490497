/*
 * Runs a tariff session against a scripted host and checks both sides of the exchange: the exact
 * bytes of each query sent and what the session makes of the answer. A test installs answers by
 * query or request id, calls the session, then compares the last record with a Layout or counts
 * how often an id was asked. Two caches, for the last leg duration and the last leg cost, are the
 * state that persists between calls, so many tests count requests rather than look at results.
 * Host failures come in several forms and the session must report them without raising. Numbers
 * such as 1162 are byte offsets into the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_channel.h"
#include "services/blank_tar_session.h"
#include "services/tariff_errors.h"
#include "services/tariff_time.h"
#include "tariff_fixture.h"

namespace roundup::testing {
namespace {

// Adds one session on top of the base fixture, which supplies the host, the blank and the current
// time. A test may use the session right away, but must install its answers before the call that
// needs them.
class TarSessionTest : public TariffTest {
 protected:
  void SetUp() override {
    // The base goes first because the session is built over blank_, which it prepares.
    TariffTest::SetUp();
    session_ = std::make_unique<tBlankTarSession>(*blank_);
  }
  // A new session before a server that has seen nothing yet.
  void Fresh() {
    // Drops the session with its caches, then the host's scripts and query log, so request counts
    // start from zero. Answers have to be installed again afterwards; request_answers are not
    // touched here.
    session_.reset();
    host_.answers.clear();
    host_.queries.clear();
    session_ = std::make_unique<tBlankTarSession>(*blank_);
  }
  void TearDown() override {
    // Reverse of SetUp: the session goes before the base takes down the fixture it was built on.
    session_.reset();
    TariffTest::TearDown();
  }

  // A server that allows `seconds` on one leg and prices a leg at `amount`.
  void AnswerLeg(std::int32_t seconds) {
    // The value is captured by copy, since the lambda stays in the host after this helper has
    // returned.
    host_.answers[PT_QUERY_LONGEST_ONE_LEG] = [seconds](RecordView& q) {
      q.SetI32(1162, seconds);
      return true;
    };
  }
  void AnswerCost(Money amount) {
    host_.answers[PT_QUERY_LEG_COST] = [amount](RecordView& q) {
      // The cost is a 64-bit amount at 1198, the last eight bytes of the 1206-byte query 72.
      q.SetI64(1198, amount);
      return true;
    };
  }
  // The defaults form one standard question. A cache test asks it once, then changes a single
  // argument to show whether that argument belongs to the cache key. The order differs from
  // AskLegDuration: time comes first here.
  std::int32_t Leg(DateTime t, const std::string& number = "8495", const std::string& services = "SMS",
                   std::int32_t channel = -1, std::int32_t leg = 0, std::int32_t kind = 3,
                   std::int32_t* error = nullptr) {
    return session_->AskLegDuration(kind, services, t, number, channel, leg, error);
  }
  // Same idea for the cost query, with 60 seconds as the standard talk. The argument after the
  // seconds is fixed at 0, so tests that need another value call AskCost directly.
  Money Cost(DateTime t, std::int32_t seconds = 60, const std::string& number = "8495",
             const std::string& services = "SMS", std::int32_t channel = -1, std::int32_t kind = 3,
             std::int32_t* error = nullptr) {
    return session_->AskCost(kind, services, t, number, channel, seconds, 0, error);
  }

  std::unique_ptr<tBlankTarSession> session_;
};

// ---- The calling party ------------------------------------------------------

TEST_F(TarSessionTest, TellCallerSendsQuery5AndKeepsZoneAndNumber) {
  // The answer gives a longer number than the one sent, which lets the test tell the host's
  // version from an echo of the argument.
  host_.answers[PT_QUERY_CALLING_PARTY] = [](RecordView& q) {
    q.SetI32(182, 77);
    q.SetFixedText(190, 65, "74951112233");
    return true;
  };
  ASSERT_TRUE(session_->TellCaller(12, "1112233", At(11, 0, 0, 250), "text", 5, 6, 7, 0));
  // The time travels with its 250 milliseconds intact. The duration and cost queries below send a
  // time reduced to the middle of the minute instead.
  EXPECT_TRUE(SameBytes(host_.Last().bytes, Layout(263, 5, kKeyLow, kKeyHigh)
                                                .F64(48, At(11, 0, 0, 250))
                                                .I32(56, 5)
                                                .I32(60, 12)
                                                .Text(64, "1112233")
                                                .I32(101, 6)
                                                .I32(105, 7)
                                                .Text(109, "text")));
  EXPECT_EQ(session_->GetZone(), 77);
  EXPECT_EQ(session_->GetCallerNumber(), "74951112233");
  // With an answer in hand the zone comes from it, and the blank's own zone request is not made.
  EXPECT_EQ(host_.RequestCount(PT_REQ_BLANK_ZONE), 0);

  // No time means now; a 40-character number is cut to 32.
  ASSERT_TRUE(session_->TellCaller(-1, std::string(40, '5'), 0, "", -1, 0, -1, 0));
  EXPECT_EQ(host_.Last().F64(48), now_);
  // The limit of 32 is not the width of the field: offsets 64 to 100 would hold 37 bytes.
  EXPECT_EQ(host_.Last().Text(64, 37), std::string(32, '5'));
}

TEST_F(TarSessionTest, ZoneAndCallerNumberFallBackToTheBlanksHostValues) {
  // These are answers to blank requests, a separate table from the query answers, so they keep
  // working while query 5 fails.
  AnswerRequest(PT_REQ_BLANK_ZONE, 31);
  host_.request_answers[PT_REQ_BLANK_NUMBER_A] = [](RecordView& r) {
    r.SetFixedText(13, 65, "5550000");
    return true;
  };
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_CALLING_PARTY, how);
    // A failed call must leave nothing that hides the blank's values: zone 31 and number 5550000
    // have to show through after each kind of failure.
    EXPECT_FALSE(session_->TellCaller(1, "1", now_, "", 0, 0, 0, 0));
    EXPECT_EQ(session_->GetZone(), 31);
    EXPECT_EQ(session_->GetCallerNumber(), "5550000");
  }
}

TEST_F(TarSessionTest, AnUnterminatedCallerNumberEndsWithItsField) {
  host_.answers[PT_QUERY_CALLING_PARTY] = [](RecordView& q) {
    // Fills from the number to the end of the record, 73 bytes, while the field itself has 65. A
    // read that ran on to a terminator would return more than 65 nines.
    q.Fill(190, 263 - 190, '9');
    return true;
  };
  ASSERT_TRUE(session_->TellCaller(1, "1", now_, "", 0, 0, 0, 0));
  EXPECT_EQ(session_->GetCallerNumber(), std::string(65, '9'));
}

TEST_F(TarSessionTest, TellCallerEmptiesBothCachesEvenWhenItFails) {
  AnswerLeg(300);
  AnswerCost(5000);
  // One call each loads the two caches. Without the reset below, the identical calls after
  // TellCaller would be served from them and both counts would stay at 1.
  Leg(now_);
  Cost(now_);
  MakeFail(host_, PT_QUERY_CALLING_PARTY, Failure::kNotServed);
  session_->TellCaller(1, "1", now_, "", 0, 0, 0, 0);
  Leg(now_);
  Cost(now_);
  EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_ONE_LEG), 2);
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 2);
}

// ---- The account -------------------------------------------------------------

TEST_F(TarSessionTest, ReadAccountCopiesAsMuchAsTheDestinationStates) {
  host_.answers[PT_QUERY_ACCOUNT] = [](RecordView& q) {
    q.SetI64(52, 1234500);
    q.SetI32(97, 3);
    return true;
  };
  struct Case {
    std::uint32_t stated;
    std::size_t capacity;
    std::size_t copied;
  };
  // The copied length is the smallest of the stated size, the real capacity and the record's 109
  // bytes. Stated 60 with room for 120 copies 60; stated 300 with room for 80 copies 80, so a
  // wrong size cannot push the copy past the buffer.
  const Case cases[] = {{109, 109, 109}, {200, 200, 109}, {60, 120, 60}, {300, 80, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stated);
    // The 0xEE filler marks bytes the copy did not reach; the loop at the end checks each one from
    // the copied length up to the capacity.
    std::vector<std::uint8_t> dest(c.capacity, 0xEE);
    RecordView d(dest.data(), dest.size());
    d.SetU32(0, c.stated);
    ASSERT_TRUE(session_->ReadAccount(&d));
    EXPECT_EQ(host_.Last().bytes.size(), 109u);
    // The copy starts at byte 0 and so overwrites the caller's stated size. After the case that
    // stated 60 the field says 109, and a caller reusing the buffer must state its size again.
    EXPECT_EQ(d.U32(0), 109u);  // the header travels with the record
    // A field is checked only if it was copied whole: the amount at 52 ends at byte 60, the group
    // id at 97 ends at byte 101.
    if (c.copied >= 60) {
      EXPECT_EQ(d.I64(52), 1234500);
    }
    if (c.copied >= 101) {
      EXPECT_EQ(d.I32(97), 3);
    }
    for (std::size_t i = c.copied; i < c.capacity; ++i) ASSERT_EQ(dest[i], 0xEE) << i;
  }
  // Too small to state a size: nothing is copied, the read still stands.
  std::uint8_t tiny[3] = {1, 2, 3};
  RecordView t(tiny, sizeof tiny);
  EXPECT_TRUE(session_->ReadAccount(&t));
  EXPECT_TRUE(session_->ReadAccount(nullptr));
  // The plain session never opens an account.
  EXPECT_FALSE(session_->GetAccount().has_value());
}

TEST_F(TarSessionTest, FailedReadAccountTouchesNoDestination) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_ACCOUNT, how);
    std::vector<std::uint8_t> dest(109, 0xEE);
    RecordView d(dest.data(), dest.size());
    d.SetU32(0, 109);
    EXPECT_FALSE(session_->ReadAccount(&d));
    // Offset 52 is inside the area a successful read overwrites, so the filler surviving there
    // shows that no copy took place.
    EXPECT_EQ(dest[52], 0xEE);
  }
}

// ---- Offered services and notes ------------------------------------------------

TEST_F(TarSessionTest, FillOfferListPacksFlagsPriorityAndCode) {
  struct Entry {
    std::uint16_t code;
    const char* name;
    const char* description;
    std::uint32_t flags;
    std::uint32_t priority;
  };
  // Flags are bits taken from leading characters: @ is 1, ^ is 2, ~ is 4. Leading spaces are
  // skipped and repeats add nothing, so "  ^@^ urgent" gives 3. A space after a flag ends the
  // scan, so "@ ^" gives 1. A priority counts only when ! comes first, which is why "~!7" has
  // flags 4 and priority 0. It keeps eight bits: 300 becomes 44.
  const Entry entries[] = {
      {16, "WAKE", "!05 wake-up call", 0, 5},
      {17, "NOTE", "@~ note", 5, 0},
      {1001, "URG", "  ^@^ urgent", 3, 0},
      {1002, "BANG", "!", 0, 0},
      {1003, "BIG", "!300", 0, 300 & 0xFF},
      {1004, "MIX", "~!7", 4, 0},
      {1005, "GAP", "@ ^", 1, 0},
      {0xABCD, "HIGH", "plain", 0, 0},
  };
  host_.answers[PT_QUERY_OFFERED] = [&entries](RecordView& q) {
    std::int32_t n = 0;
    for (const Entry& e : entries) {
      // Entries are 76 bytes apart from offset 60, so the second starts at 136. Code, name and
      // description sit at 4, 8 and 24 within an entry.
      const std::size_t at = 60 + 76 * n++;
      q.SetU16(at + 4, e.code);
      q.SetFixedText(at + 8, 13, e.name);
      q.SetFixedText(at + 24, 49, e.description);
    }
    q.SetI32(52, n);
    return true;
  };
  // Starts with a stale entry: a successful fill replaces the list rather than adding to it.
  OfferedItemList list{{"OLD", 1}};
  ASSERT_TRUE(session_->FillOfferList(14, &list));

  Layout sent(7660, 70, kKeyLow, kKeyHigh);
  // Offset 52 has two uses: it goes out as 100, the room for entries, and comes back as the number
  // filled in. Each of the 100 slots also carries its own size, and 60 + 100 * 76 gives the 7660
  // bytes.
  sent.I32(48, 14).I32(52, 100).I32(56, 60);
  for (int i = 0; i < 100; ++i) sent.I32(60 + 76 * i, 76);
  EXPECT_TRUE(SameBytes(host_.Last().bytes, sent));

  ASSERT_EQ(list.size(), std::size(entries));
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(entries[i].description);
    EXPECT_EQ(list[i].name, entries[i].name);
    EXPECT_EQ(list[i].Code(), entries[i].code);
    EXPECT_EQ(list[i].Flags(), entries[i].flags);
    EXPECT_EQ(list[i].Priority(), entries[i].priority);
  }
}

TEST_F(TarSessionTest, FillOfferListReadsNoMoreEntriesThanTheRecordHolds) {
  struct Case {
    std::int32_t count;
    std::size_t read;
  };
  // The count in the answer is not taken at its word. 5000 is held to the 100 slots that exist,
  // and a negative count reads as an empty list.
  for (Case c : {Case{5000, 100}, Case{100, 100}, Case{-3, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.count);
    host_.answers[PT_QUERY_OFFERED] = [c](RecordView& q) {
      // Unterminated names and descriptions in every entry.
      q.Fill(60, 7600, '@');
      q.SetI32(52, c.count);
      return true;
    };
    OfferedItemList list{{"OLD", 1}};
    ASSERT_TRUE(session_->FillOfferList(14, &list));
    ASSERT_EQ(list.size(), c.read);
    if (c.read) {
      // The name field has 13 bytes but the last is kept for a terminator, so twelve characters
      // come back. The caller number of query 5, by contrast, uses its full width.
      EXPECT_EQ(list.back().name, std::string(12, '@'));
      EXPECT_EQ(list.back().Flags(), 1u);
    }
  }
}

TEST_F(TarSessionTest, FailedOfferListLeavesTheListAlone) {
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_OFFERED, how);
    OfferedItemList list{{"OLD", 1}};
    EXPECT_FALSE(session_->FillOfferList(14, &list));
    // Unlike a successful but empty answer, which clears the list, a failure keeps the old
    // entries.
    EXPECT_EQ(list, (OfferedItemList{{"OLD", 1}}));
  }
  // The last failure is still installed, so a false result alone would prove nothing. The
  // unchanged count shows that a null list is turned down before the host is asked.
  const int asked = host_.Count(PT_QUERY_OFFERED);
  EXPECT_FALSE(session_->FillOfferList(14, nullptr));
  EXPECT_EQ(host_.Count(PT_QUERY_OFFERED), asked);
}

// ---- The longest talk on one leg -------------------------------------------------

TEST_F(TarSessionTest, AskLegDurationSendsQuery71ForTheMiddleOfTheMinute) {
  AnswerLeg(420);
  // -5 is a value the session does not produce here. A 0 afterwards means success was written,
  // while a remaining -5 means the parameter was left alone.
  std::int32_t error = -5;
  EXPECT_EQ(Leg(At(12, 0, 10), "8495", "SMS", 9, 2, 3, &error), 420);
  EXPECT_EQ(error, 0);
  // 12:00:10 goes out as 12:00:30. Since all times within a minute give the same query, one cached
  // answer can serve the whole minute.
  EXPECT_TRUE(SameBytes(host_.Last().bytes, Layout(1174, 71, kKeyLow, kKeyHigh)
                                                .I32(48, 3)
                                                .F64(52, At(12, 0, 30))
                                                .Text(60, "SMS")
                                                .Text(1089, "8495")
                                                .I32(1158, 2)
                                                .I32(1170, 9)));
}

TEST_F(TarSessionTest, AskLegDurationReusesTheLastAnswerForTheSameQuestion) {
  struct Case {
    const char* name;
    DateTime time;
    const char* number;
    const char* services;
    std::int32_t channel;
    std::int32_t leg;
    std::int32_t kind;
    int requests;
  };
  // The last column counts both calls together: 1 means the second was answered from the cache, 2
  // means the changed argument forced a new query. An argument added to the question needs to join
  // the key and get a row here.
  const Case cases[] = {
      {"same minute", At(12, 0, 50), "8495", "SMS", -1, 0, 3, 1},
      {"next minute", At(12, 1, 5), "8495", "SMS", -1, 0, 3, 2},
      {"other number", At(12, 0, 10), "8496", "SMS", -1, 0, 3, 2},
      {"other services", At(12, 0, 10), "8495", "SMS,WAKE", -1, 0, 3, 2},
      {"other channel", At(12, 0, 10), "8495", "SMS", 4, 0, 3, 2},
      {"other leg", At(12, 0, 10), "8495", "SMS", -1, 2, 3, 2},
      {"other kind", At(12, 0, 10), "8495", "SMS", -1, 0, 14, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Has to follow Fresh, which clears the installed answers.
    AnswerLeg(420);
    std::int32_t error = -5;
    EXPECT_EQ(Leg(At(12, 0, 10)), 420);
    EXPECT_EQ(Leg(c.time, c.number, c.services, c.channel, c.leg, c.kind, &error), 420);
    // A cached answer also reports status 0, so a caller cannot tell it from a fresh one and no
    // stale error remains.
    EXPECT_EQ(error, 0);
    EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_ONE_LEG), c.requests);
  }
}

TEST_F(TarSessionTest, AskLegDurationCachesOnlyPositiveAnswers) {
  for (std::int32_t seconds : {0, -1}) {
    Fresh();
    AnswerLeg(seconds);
    // The value is handed on unchanged, but 0 and -1 are not kept: the second identical call goes
    // to the host again, hence two queries.
    EXPECT_EQ(Leg(now_), seconds);
    EXPECT_EQ(Leg(now_), seconds);
    EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_ONE_LEG), 2);
  }
}

TEST_F(TarSessionTest, AskLegDurationAsksNothingWithoutKeyOrWithoutAQuestion) {
  std::int32_t error = -5;
  // An empty number together with empty services is no question. Neither this call nor the one
  // without a key writes the error, so the single check for -5 below covers both.
  EXPECT_EQ(Leg(now_, "", "", -1, 0, 3, &error), 0);
  auto keyless_blank = KeylessBlank();
  tBlankTarSession keyless(*keyless_blank);
  EXPECT_EQ(keyless.AskLegDuration(3, "SMS", now_, "8495", -1, 0, &error), 0);
  EXPECT_EQ(error, -5);
  EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_ONE_LEG), 0);
}

TEST_F(TarSessionTest, FailedAskLegDurationAnswersZeroWithTheStatusAndAsksAgain) {
  // A refusal passes on the host's own status, 0x77 by default. When the host does not serve the
  // query or raises, the session reports 1 in its place.
  const std::pair<Failure, std::int32_t> cases[] = {
      {Failure::kRefused, 0x77}, {Failure::kNotServed, 1}, {Failure::kRaises, 1}};
  for (auto [how, status] : cases) {
    SCOPED_TRACE(FailureName(how));
    Fresh();
    AnswerLeg(420);
    EXPECT_EQ(Leg(now_), 420);
    MakeFail(host_, PT_QUERY_LONGEST_ONE_LEG, how);
    std::int32_t error = -5;
    // Asking about another number makes the call reach the host and fail. The count then runs:
    // 8495 cached, 8496 failed, 8495 asked again because its entry is gone, three in all.
    EXPECT_EQ(Leg(now_, "8496", "SMS", -1, 0, 3, &error), 0);
    EXPECT_EQ(error, status);
    EXPECT_EQ(Leg(now_, "8495", "SMS", -1, 0, 3, &error), 0);  // the cache went with it
    EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_ONE_LEG), 3);
  }
}

// ---- The longest talk on one or two legs -------------------------------------------

TEST_F(TarSessionTest, AskTalkDurationSendsTheLegsThatTakePart) {
  host_.answers[PT_QUERY_LONGEST_TWO_LEGS] = [](RecordView& q) {
    q.SetI32(64, 180);
    return true;
  };
  std::int32_t error = -5;
  // The first leg has neither number nor services and drops out. The second then moves into the
  // first slot, so its 8 and 2 appear at 1186 and 1182 and the leg count at 72 is 1.
  EXPECT_EQ(session_->AskTalkDuration(3, 7, At(12, 0, 10), "", "", 0, 8, "74951112233", "",
                                      2, &error),
            180);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(SameBytes(host_.Last().bytes, Layout(2300, 80, kKeyLow, kKeyHigh)
                                                .I32(48, kKeyLow)
                                                .I32(52, 3)
                                                .F64(56, At(12, 0, 30))
                                                .I32(72, 1)
                                                .I32(76, 80)
                                                .I32(80, 1110)
                                                .Text(84, "74951112233")
                                                .I32(1182, 2)
                                                .I32(1186, 8)));

  // With both legs present they follow each other in blocks of 1110 bytes: 80 + 1110 = 1190 for
  // the second, and 1190 + 1110 = 2300 for the whole record. Services alone, here WAKE without a
  // number, are enough for a leg to take part.
  session_->AskTalkDuration(3, 7, now_, "8495", "SMS", 0, 8, "", "WAKE", 2, &error);
  SentQuery& both = host_.Last();
  EXPECT_EQ(both.I32(72), 2);
  EXPECT_EQ(both.Text(84, 65), "8495");
  EXPECT_EQ(both.Text(153, 1025), "SMS");
  EXPECT_EQ(both.I32(1186), 7);
  EXPECT_EQ(both.I32(1190), 1110);
  EXPECT_EQ(both.Text(1194, 65), "");
  EXPECT_EQ(both.Text(1263, 1025), "WAKE");
  EXPECT_EQ(both.I32(2292), 2);
  EXPECT_EQ(both.I32(2296), 8);
}

TEST_F(TarSessionTest, AskTalkDurationFailsToZero) {
  std::int32_t error = -5;
  // With both legs empty there is nothing to ask: no query, result 0, and the error keeps its -5.
  EXPECT_EQ(session_->AskTalkDuration(3, 7, now_, "", "", 0, 8, "", "", 2, &error), 0);
  EXPECT_EQ(error, -5);
  EXPECT_EQ(host_.Count(PT_QUERY_LONGEST_TWO_LEGS), 0);
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_LONGEST_TWO_LEGS, how);
    EXPECT_EQ(session_->AskTalkDuration(3, 7, now_, "8495", "", 0, 8, "", "", 2, &error), 0);
    EXPECT_EQ(error, how == Failure::kRefused ? 0x77 : 1);
  }
}

// ---- The cost of one leg ---------------------------------------------------------------

TEST_F(TarSessionTest, AskCostSendsQuery72) {
  AnswerCost(37500);
  std::int32_t error = -5;
  EXPECT_EQ(session_->AskCost(3, "SMS", At(12, 0, 59, 999), "8495", 6, -20, 2, &error), 37500);
  EXPECT_EQ(error, 0);
  // The values at 1174, 1178 and 1182 are the offsets of the time, seconds and cost further on in
  // the same record, so moving one of those fields means changing its pointer too. The -20 seconds
  // are raised to 0, and the cost goes out preset to -10000 until the host overwrites it.
  EXPECT_TRUE(SameBytes(host_.Last().bytes, Layout(1206, 72, kKeyLow, kKeyHigh)
                                                .I32(48, 3)
                                                .I32(52, 2)
                                                .Text(56, "8495")
                                                .Text(125, "SMS")
                                                .I32(1162, 1)
                                                .I32(1166, 1)
                                                .I32(1170, 6)
                                                .I32(1174, 1186)
                                                .I32(1178, 1194)
                                                .I32(1182, 1198)
                                                .F64(1186, At(12, 0, 30))
                                                .I32(1194, 0)
                                                .I64(1198, -10000)));
}

TEST_F(TarSessionTest, AskCostAsksOnlyWhenThereIsSomethingToPrice) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::int32_t seconds;
    const char* number;
    const char* services;
    bool asks;
  };
  // Services are always worth pricing. Seconds need a number as well, except for kind 14, which
  // asks without one. The session is not renewed between rows, so two rows that ask the same
  // question would share one cached answer.
  const Case cases[] = {
      {"no seconds, no services", 3, 0, "8495", "", false},
      {"seconds without a number", 3, 30, "", "", false},
      {"seconds without a number, kind 14", 14, 30, "", "", true},
      {"seconds and a number", 3, 30, "8495", "", true},
      {"services alone", 3, 0, "", "SMS", true},
  };
  AnswerCost(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = host_.Count(PT_QUERY_LEG_COST);
    EXPECT_EQ(Cost(now_, c.seconds, c.number, c.services, -1, c.kind), c.asks ? 100 : 0);
    EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST) - before, c.asks ? 1 : 0);
  }
  auto keyless_blank = KeylessBlank();
  tBlankTarSession keyless(*keyless_blank);
  // The two refusals differ: without a key the cost is kNoCost, while a question with nothing to
  // price costs 0 as seen above.
  EXPECT_EQ(keyless.AskCost(3, "SMS", now_, "8495", -1, 60, 0, nullptr), kNoCost);
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 3);
}

TEST_F(TarSessionTest, AskCostReusesTheLastAnswerForTheSameQuestion) {
  struct Case {
    const char* name;
    DateTime time;
    std::int32_t seconds;
    const char* number;
    const char* services;
    std::int32_t channel;
    int requests;
  };
  const Case cases[] = {
      {"same minute", At(12, 0, 50), 60, "8495", "SMS", -1, 1},
      // Blanks key their own caches on the reduced time and ask with it.
      {"reduced already", ReduceToTariffMinute(At(12, 0, 10)), 60, "8495", "SMS", -1, 1},
      {"next minute", At(12, 1, 5), 60, "8495", "SMS", -1, 2},
      {"other seconds", At(12, 0, 10), 61, "8495", "SMS", -1, 2},
      {"other number", At(12, 0, 10), 60, "8496", "SMS", -1, 2},
      {"other services", At(12, 0, 10), 60, "8495", "", -1, 2},
      {"other channel", At(12, 0, 10), 60, "8495", "SMS", 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AnswerCost(2500);
    EXPECT_EQ(Cost(At(12, 0, 10)), 2500);
    EXPECT_EQ(Cost(c.time, c.seconds, c.number, c.services, c.channel), 2500);
    EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), c.requests);
  }
}

TEST_F(TarSessionTest, AskCostCachesNeitherFailuresNorNegativeAnswers) {
  AnswerCost(-20000);
  // A negative amount is returned as it came but not kept, so the same call asks twice.
  EXPECT_EQ(Cost(now_), -20000);
  EXPECT_EQ(Cost(now_), -20000);
  EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST), 2);

  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    AnswerCost(0);
    EXPECT_EQ(Cost(now_), 0);  // a free leg is a known cost
    MakeFail(host_, PT_QUERY_LEG_COST, how);
    std::int32_t error = -5;
    // Counted from here because the log grows over the rounds. The 61-second question fails and
    // clears the cached 0, so the 60-second one asks too and fails: two queries. Had the 0
    // survived, the second call would return it without asking.
    const int before = host_.Count(PT_QUERY_LEG_COST);
    EXPECT_EQ(Cost(now_, 61, "8495", "SMS", -1, 3, &error), kNoCost);
    EXPECT_EQ(error, how == Failure::kRefused ? 0x77 : 1);
    EXPECT_EQ(Cost(now_, 60, "8495", "SMS", -1, 3, &error), kNoCost);
    EXPECT_EQ(host_.Count(PT_QUERY_LEG_COST) - before, 2);
  }
}

// ---- The cost of services ---------------------------------------------------------------

TEST_F(TarSessionTest, AskServicesCostSendsQuery31) {
  host_.answers[PT_QUERY_SERVICES_COST] = [](RecordView& q) {
    q.SetI64(1178, 15000);
    return true;
  };
  EXPECT_EQ(session_->AskServicesCost(3, "SMS", At(12, 0, 10), "8495", 0, -1), 15000);
  EXPECT_TRUE(SameBytes(host_.Last().bytes, Layout(1190, 31, kKeyLow, kKeyHigh)
                                                .I32(48, kKeyLow)
                                                .I32(52, 3)
                                                .F64(56, At(12, 0, 30))
                                                .Text(64, "8495")
                                                .Text(133, "SMS")
                                                .I32(1166, -1)));
}

TEST_F(TarSessionTest, AskServicesCostFailsToZero) {
  // Failure here gives 0, not kNoCost as in AskCost, so only the error parameter separates a
  // failed call from free services.
  EXPECT_EQ(session_->AskServicesCost(3, "", now_, "", 0, -1), 0);
  auto keyless_blank = KeylessBlank();
  tBlankTarSession keyless(*keyless_blank);
  EXPECT_EQ(keyless.AskServicesCost(3, "SMS", now_, "8495", 0, -1), 0);
  EXPECT_EQ(host_.Count(PT_QUERY_SERVICES_COST), 0);
  for (Failure how : kAllFailures) {
    SCOPED_TRACE(FailureName(how));
    MakeFail(host_, PT_QUERY_SERVICES_COST, how);
    std::int32_t error = -5;
    EXPECT_EQ(session_->AskServicesCost(3, "SMS", now_, "8495", 0, -1, &error), 0);
    EXPECT_EQ(error, how == Failure::kRefused ? 0x77 : 1);
  }
}

// ---- Tariff errors ------------------------------------------------------------------------

TEST_F(TarSessionTest, ErrorTextAsksTheHostForTheBlanksGroupAndCode) {
  struct Case {
    std::int32_t key_high;
    std::int32_t group;
  };
  std::vector<std::pair<std::int32_t, std::int32_t>> asked;
  host_.request_answers[PT_REQ_ERROR_TEXT] = [&asked](RecordView& r) {
    asked.push_back({r.I32(9), r.I32(13)});
    r.SetZText(17, 1025, "no money");
    return true;
  };
  AnswerRequest(PT_REQ_BLANK_TARIFF_ERROR, 0x0300002A);
  // The group is derived from the high half of the blank's key: 0x21 gives 1, 0x0E gives 14, and
  // 0x7F gives -1. A group of -1 does not stop the request; it is sent as it is, with the full
  // code including its top byte.
  for (Case c : {Case{0x21, 1}, Case{0x0E, 14}, Case{0x7F, -1}}) {
    SCOPED_TRACE(c.key_high);
    // Each case needs its own blank and session, since the group depends on the key the blank was
    // created with.
    TestBlank blank(kBlankHandle, 0, c.key_high, kKeyLow);
    tBlankTarSession session(blank);
    EXPECT_EQ(session.GetGroup(), c.group);
    EXPECT_EQ(session.GetErrorCode(), 0x0300002A);
    EXPECT_EQ(session.GetErrorText(), "no money");
    EXPECT_EQ(asked.back(), std::make_pair(c.group, 0x0300002A));
  }
  EXPECT_EQ(host_.requests.back().second, 0u);  // the text request is module-wide
}

TEST_F(TarSessionTest, ErrorTextIsEmptyWithoutAnErrorOrWithoutAnAnswer) {
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetZText(17, 1025, "x");
    return true;
  };
  AnswerRequest(PT_REQ_BLANK_TARIFF_ERROR, 0);
  // Code 0 means no error, so the text is empty without troubling the host, even though an answer
  // is ready.
  EXPECT_EQ(session_->GetErrorText(), "");
  EXPECT_EQ(host_.RequestCount(PT_REQ_ERROR_TEXT), 0);

  host_.request_answers.erase(PT_REQ_BLANK_TARIFF_ERROR);  // no code: 0
  EXPECT_EQ(session_->GetErrorCode(), 0);
  // Now there is a code but nobody answers the text request; the result is again empty rather than
  // a made-up message.
  AnswerRequest(PT_REQ_BLANK_TARIFF_ERROR, 5);
  host_.request_answers.erase(PT_REQ_ERROR_TEXT);
  EXPECT_EQ(session_->GetErrorText(), "");
}

TEST_F(TarSessionTest, ModuleStatusesAreAskedLikeAnyOther) {
  host_.request_answers[PT_REQ_ERROR_TEXT] = [](RecordView& r) {
    r.SetZText(17, 1025, std::to_string(r.I32(9)) + "/" + std::to_string(r.I32(13)));
    return true;
  };
  // The fake host returns the group and code it received, so the result shows both in decimal.
  // 50331904 is 0x03000100. No session is involved: the free function takes the group and status
  // directly.
  EXPECT_EQ(TariffErrorText(-1, tariff_status::kNoTariffKey), "-1/50331904");
  EXPECT_EQ(TariffErrorText(2, tariff_status::kNoAnswer), "2/1");
}

}  // namespace
}  // namespace roundup::testing
