// The call channel: CallHost's answers and result codes, the query envelope and
// its copy-back, the tariff error text, and the host's answers kept for a message.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "frame/host_channel.h"
#include "frame/object_hold.h"
#include "scripted_host.h"

namespace roundup {
namespace {

using testing::Reply;
using testing::ScriptedHost;

class HostChannel : public ScriptedHost {};

TEST_F(HostChannel, CallHostAnswersAndResultCodes) {
  struct Case {
    const char* name;
    bool callback;
    Reply reply;
    bool answer;
    ResultCode result;
  };
  const Case cases[] = {
      {"served", true, Reply::kServe, true, 0},
      {"refused", true, Reply::kRefuse, false, 10},
      {"raises", true, Reply::kRaise, false, 1},
      {"no callback", false, Reply::kServe, false, 10},
  };
  const ::HostCallback installed = Plugin().HostCallback;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Plugin().HostCallback = c.callback ? installed : nullptr;
    if (c.reply == Reply::kServe) On(0x20003); else Fail(0x20003, c.reply);
    std::uint8_t rec[13] = {};
    InitRecord(rec, sizeof rec);
    ResultCode result = -5;
    EXPECT_EQ(CallHost(0x1234, 0x20003, rec, &result), c.answer);
    EXPECT_EQ(result, c.result);
    if (!c.callback) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, PT_KIND_CONFERENCE);
    EXPECT_EQ(sent[0].handle, 0x1234u);
    EXPECT_EQ(sent[0].request, 0x20003u);
    EXPECT_EQ(sent[0].bytes.size(), 13u);
  }
  Plugin().HostCallback = installed;
  // A null result pointer is fine on every path.
  Fail(5, Reply::kRaise);
  EXPECT_FALSE(CallHost(0, 5, nullptr, nullptr));
}

// A host may write its result code without checking the pointer: every path to
// the host hands it a real one, also where the caller wants no code back.
std::vector<bool> g_result_pointers;
std::uint8_t PT_CALL WritesResultBlindly(std::int32_t, std::uintptr_t, std::uint32_t, void*,
                                        std::int32_t* result) {
  g_result_pointers.push_back(result != nullptr);
  *result = 3;
  return 0;
}

TEST_F(HostChannel, HostAlwaysGetsAResultPointer) {
  const ::HostCallback installed = Plugin().HostCallback;
  Plugin().HostCallback = &WritesResultBlindly;
  g_result_pointers.clear();
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  EXPECT_FALSE(CallHost(0, 0x20003, rec, nullptr));
  std::vector<std::uint8_t> query(48, 0);
  ClearQuery(query.data(), static_cast<std::uint32_t>(query.size()));
  EXPECT_EQ(HostQuery(21, query.data(), 2147483647, -1, -1, nullptr), 3);
  EXPECT_EQ(GetHostErrorText(0, 5), "");
  Plugin().HostCallback = installed;
  EXPECT_EQ(g_result_pointers, std::vector<bool>(3, true));
}

TEST_F(HostChannel, ClearAndCheckQuery) {
  std::vector<std::uint8_t> q(60, 0xEE);
  ClearQuery(q.data(), 60);
  RecordView v(q.data(), q.size());
  EXPECT_EQ(v.U32(0), 60u);
  for (std::size_t i = 4; i < q.size(); ++i) ASSERT_EQ(q[i], 0) << i;
  ClearQuery(nullptr, 60);  // nothing happens

  struct Case {
    std::uint32_t size;
    std::int32_t answer, status;
  };
  for (Case c : {Case{47, 1, 4}, Case{48, 0, 0}, Case{0x80000000u, 0, 0}}) {
    v.SetU32(0, c.size);
    std::int32_t status = -1;
    EXPECT_EQ(CheckQuery(q.data(), 48, &status), c.answer) << c.size;
    EXPECT_EQ(status, c.status) << c.size;
  }
  std::int32_t status = -1;
  EXPECT_EQ(CheckQuery(nullptr, 48, &status), 1);
  EXPECT_EQ(status, 4);
}

TEST_F(HostChannel, QueryTravelsInItsEnvelopeAndComesBack) {
  std::vector<std::uint8_t> q(60);
  ClearQuery(q.data(), 60);
  RecordView v(q.data(), q.size());
  v.SetU32(48, 0xCAFEBABE);
  OnQuery(77, [](RecordView& query) {
    query.SetI32(24, 7);
    query.SetI32(28, 0);
    query.SetU32(52, 0x11223344);
  });
  std::int32_t status = -1;
  EXPECT_EQ(HostQuery(77, q.data(), 12345, -1, 3, &status), 0);
  EXPECT_EQ(status, 7);

  auto& e = Only(PT_REQ_QUERY);
  EXPECT_EQ(e.handle, 0u);
  ASSERT_EQ(e.bytes.size(), 60u + 14u);
  RecordView env = e.View();
  EXPECT_EQ(env.U32(0), 74u);
  EXPECT_EQ(env.U32(9), 60u);
  RecordView sentq = e.Query();
  EXPECT_EQ(sentq.U32(0), 60u);
  EXPECT_EQ(sentq.I32(4), 77);
  EXPECT_EQ(sentq.I32(8), 0);
  EXPECT_EQ(sentq.I32(12), 12345);
  EXPECT_EQ(sentq.I32(16), -1);
  EXPECT_EQ(sentq.I32(20), 3);
  EXPECT_EQ(sentq.I32(24), 1);
  EXPECT_EQ(sentq.I32(28), 3);
  EXPECT_EQ(sentq.Bytes(32, 16), std::string(16, '\0'));
  EXPECT_EQ(sentq.U32(48), 0xCAFEBABEu);
  EXPECT_EQ(env.U8(73), 0);  // the spare byte

  // The answer is copied back into the caller's record.
  EXPECT_EQ(v.I32(24), 7);
  EXPECT_EQ(v.U32(52), 0x11223344u);
  EXPECT_EQ(v.U32(48), 0xCAFEBABEu);
}

TEST_F(HostChannel, QueryThatIsNotServed) {
  // Too short or missing: the host is never asked.
  std::vector<std::uint8_t> short_q(40);
  ClearQuery(short_q.data(), 40);
  std::int32_t status = -1;
  EXPECT_EQ(HostQuery(25, short_q.data(), query::kNoLimit, -1, 0, &status), 1);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(HostQuery(25, nullptr, query::kNoLimit, -1, 0, nullptr), 1);
  EXPECT_TRUE(sent.empty());

  // Refused or raising: 3 and status 1, the record keeps what the module set.
  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    FailQuery(25, reply);
    std::vector<std::uint8_t> q(52);
    ClearQuery(q.data(), 52);
    RecordView v(q.data(), q.size());
    v.SetI32(48, 4242);
    status = -1;
    EXPECT_EQ(HostQuery(25, q.data(), query::kNoLimit, -1, 0, &status), 3);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(v.I32(24), 1);
    EXPECT_EQ(v.I32(28), 3);
    EXPECT_EQ(v.I32(48), 4242);
  }
}

TEST_F(HostChannel, CopyBackNeverPassesTheQueryRecord) {
  // The query record sits in a larger buffer whose tail must stay untouched.
  struct Case {
    std::uint32_t stated;
    bool payload_copied;
  };
  for (Case c : {Case{0xFFFFFFF0u, true}, Case{1000, true}, Case{40, false}}) {
    SCOPED_TRACE(c.stated);
    std::vector<std::uint8_t> buffer(80, 0x5A);
    ClearQuery(buffer.data(), 56);
    On(PT_REQ_QUERY, [&](RecordView& env) {
      std::uint32_t size = env.U32(9);
      env.Fill(13, size + 1, 0x77);  // the whole query, its size field and the spare byte
      env.SetU32(13 + 24, 0);
      env.SetU32(13 + 28, 0);
      env.SetU32(9, c.stated);
    });
    std::int32_t status = -1;
    EXPECT_EQ(HostQuery(30, buffer.data(), query::kNoLimit, -1, 0, &status), 0);
    RecordView v(buffer.data(), buffer.size());
    EXPECT_EQ(v.U32(0), 56u);  // its size is the module's
    EXPECT_EQ(v.U8(50), c.payload_copied ? 0x77 : 0);
    for (std::size_t i = 56; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x5A) << i;
  }
}

TEST_F(HostChannel, TariffErrorText) {
  On(PT_REQ_ERROR_TEXT, [](RecordView& r) { r.SetZText(17, 1025, "Нет тарифа"_cp); });
  EXPECT_EQ(GetHostErrorText(3, 512), "Нет тарифа"_cp);
  RecordView r = Only(PT_REQ_ERROR_TEXT).View();
  EXPECT_EQ(r.size(), 1046u);
  EXPECT_EQ(r.I32(9), 3);
  EXPECT_EQ(r.I32(13), 512);
  EXPECT_EQ(r.U8(17), 0);
  EXPECT_EQ(r.I32(1042), 0);

  // A text without terminator ends with its area.
  On(PT_REQ_ERROR_TEXT, [](RecordView& rec) { rec.Fill(9, 1046 - 9, 'x'); });
  EXPECT_EQ(GetHostErrorText(0, 1), std::string(1025, 'x'));

  for (Reply reply : {Reply::kRefuse, Reply::kRaise}) {
    Fail(PT_REQ_ERROR_TEXT, reply);
    EXPECT_EQ(GetHostErrorText(0, 1), "");
  }
}

// One question asked twice, with something between the two: how many times the
// host hears it, and whether the second answer is the first one.
TEST_F(HostChannel, QuestionsAskedOncePerMessage) {
  auto ask_letter = [](char letter, ResultCode* result = nullptr) {
    std::uint8_t rec[14] = {};
    InitRecord(rec, sizeof rec);
    rec[9] = static_cast<std::uint8_t>(letter);
    const bool answer = CallHost(0x1001, PT_REQ_BLANK_CALL, rec, result);
    std::uint32_t call;
    std::memcpy(&call, rec + 10, 4);
    return std::make_pair(answer, call);
  };
  auto act = [] {
    std::uint8_t rec[13] = {};
    InitRecord(rec, sizeof rec);
    CallHost(0x777, PT_REQ_CALL_SET_STATE, rec, nullptr);
  };
  auto query = [] {
    std::vector<std::uint8_t> q(48);
    ClearQuery(q.data(), 48);
    HostQuery(5, q.data(), query::kNoLimit, 1, 0, nullptr);
  };
  struct Case {
    const char* name;
    bool in_message;
    Reply reply;
    std::function<void()> between;
    std::size_t asked;
  };
  const Case cases[] = {
      {"twice in a message", true, Reply::kServe, [] {}, 1},
      {"outside any message", false, Reply::kServe, [] {}, 2},
      {"a request that acts between", true, Reply::kServe, act, 2},
      {"a tariff query between", true, Reply::kServe, query, 1},
      {"a message of the host between", true, Reply::kServe, [] { tMessageScope nested; }, 2},
      {"refused twice in a message", true, Reply::kRefuse, [] {}, 1},
      {"raising is never kept", true, Reply::kRaise, [] {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    if (c.reply == Reply::kServe)
      On(PT_REQ_BLANK_CALL, [](RecordView& r) { r.SetU32(10, 0x5000 + r.U8(9)); });
    else
      Fail(PT_REQ_BLANK_CALL, c.reply);
    OnQuery(5);
    On(PT_REQ_CALL_SET_STATE);
    std::optional<tMessageScope> scope;
    if (c.in_message) scope.emplace();
    ResultCode first_code = -5, second_code = -5;
    const auto first = ask_letter('B', &first_code);
    c.between();
    const auto second = ask_letter('B', &second_code);
    EXPECT_EQ(SentWith(PT_REQ_BLANK_CALL).size(), c.asked);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first_code, second_code);
    EXPECT_EQ(first.first, c.reply == Reply::kServe);
    // Another letter is another question.
    ask_letter('C');
    EXPECT_EQ(SentWith(PT_REQ_BLANK_CALL).size(), c.asked + 1);
  }
}

// A tariff query may move its blanks' input zone and the status of their last
// query: those two are asked again after it. A directory query moves neither.
TEST_F(HostChannel, TariffQueryForgetsZoneAndStatus) {
  struct Case {
    std::int32_t query;
    std::size_t asked;
  } cases[] = {{PT_QUERY_CALLING_PARTY, 2}, {PT_QUERY_OPEN_SERVICE, 2},
               {PT_QUERY_ACCOUNT_GROUPS, 2}, {PT_QUERY_TRANSLATE_NUMBER, 1},
               {PT_QUERY_ZONES, 1},          {PT_QUERY_CODES_AND_PLACES, 1}};
  On(PT_REQ_BLANK_ZONE, [](RecordView& r) { r.SetI32(9, 1); });
  On(PT_REQ_BLANK_TARIFF_ERROR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    OnQuery(c.query);
    const std::size_t zone_before = SentWith(PT_REQ_BLANK_ZONE).size();
    const std::size_t status_before = SentWith(PT_REQ_BLANK_TARIFF_ERROR).size();
    tMessageScope scope;
    for (int round = 0; round < 2; ++round) {
      for (std::uint32_t request : {PT_REQ_BLANK_ZONE, PT_REQ_BLANK_TARIFF_ERROR}) {
        std::uint8_t rec[13] = {};
        InitRecord(rec, sizeof rec);
        CallHost(0x1001, request, rec, nullptr);
      }
      std::vector<std::uint8_t> q(48);
      ClearQuery(q.data(), 48);
      HostQuery(c.query, q.data(), query::kNoLimit, 1, 0, nullptr);
    }
    EXPECT_EQ(SentWith(PT_REQ_BLANK_ZONE).size() - zone_before, c.asked);
    EXPECT_EQ(SentWith(PT_REQ_BLANK_TARIFF_ERROR).size() - status_before, c.asked);
  }
}

// A host that re-enters the module while it answers may have changed anything:
// that answer is not kept, and neither are those kept before it.
TEST_F(HostChannel, AnswerGivenAfterReentryIsNotKept) {
  int answers = 0;
  On(PT_REQ_CALL_NUMBER, [&answers](RecordView& r) {
    tMessageScope nested;  // the host sends the module a message meanwhile
    r.SetU32(9, static_cast<std::uint32_t>(++answers));
  });
  On(PT_REQ_CALL_CHANNEL, [](RecordView& r) { r.SetI32(9, 40); });
  tMessageScope scope;
  std::uint8_t channel[13] = {};
  InitRecord(channel, sizeof channel);
  CallHost(0x777, PT_REQ_CALL_CHANNEL, channel, nullptr);
  for (int i = 0; i < 2; ++i) {
    std::uint8_t rec[13] = {};
    InitRecord(rec, sizeof rec);
    CallHost(0x777, PT_REQ_CALL_NUMBER, rec, nullptr);
  }
  CallHost(0x777, PT_REQ_CALL_CHANNEL, channel, nullptr);
  EXPECT_EQ(SentWith(PT_REQ_CALL_NUMBER).size(), 2u);
  EXPECT_EQ(SentWith(PT_REQ_CALL_CHANNEL).size(), 2u);
}

// Inside one message the text of an error is asked once, until a request acts.
TEST_F(HostChannel, TariffErrorTextOncePerMessage) {
  On(PT_REQ_ERROR_TEXT, [](RecordView& r) { r.SetZText(17, 1025, "Нет тарифа"_cp); });
  On(PT_REQ_CALL_SET_STATE);
  {
    tMessageScope scope;
    EXPECT_EQ(GetHostErrorText(3, 512), "Нет тарифа"_cp);
    EXPECT_EQ(GetHostErrorText(3, 512), "Нет тарифа"_cp);
    EXPECT_EQ(SentWith(PT_REQ_ERROR_TEXT).size(), 1u);
    GetHostErrorText(3, 513);
    EXPECT_EQ(SentWith(PT_REQ_ERROR_TEXT).size(), 2u);
    std::uint8_t rec[13] = {};
    InitRecord(rec, sizeof rec);
    CallHost(0x777, PT_REQ_CALL_SET_STATE, rec, nullptr);
    GetHostErrorText(3, 512);
    EXPECT_EQ(SentWith(PT_REQ_ERROR_TEXT).size(), 3u);
  }
  // The next message asks again.
  tMessageScope next;
  GetHostErrorText(3, 512);
  EXPECT_EQ(SentWith(PT_REQ_ERROR_TEXT).size(), 4u);
}

}  // namespace
}  // namespace roundup
