// A scripted tariff server for the services' unit tests: the host callback
// unpacks each 0x50001 envelope, keeps a copy of the query as sent and lets the
// test's answer for that query code write into it; other requests (the blank's
// tariff key, error code, zone, number A, error texts) are answered by request
// number. A test blank with a fixed tariff key and a fixed clock complete it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/record_view.h"
#include "blank/rmt_blank.h"
#include "frame/plugin_descriptor.h"
#include "platform/clock.h"
#include "roundup/plugin_abi.h"

namespace roundup::testing {

// One query as the module sent it (status 1 and result 3 still in place).
struct SentQuery {
  std::int32_t code;
  std::vector<std::uint8_t> bytes;

  RecordView View() { return RecordView(bytes.data(), bytes.size()); }
  std::int32_t I32(std::size_t o) { return View().I32(o); }
  double F64(std::size_t o) { return View().F64(o); }
  std::string Text(std::size_t o, std::size_t width) { return View().FixedText(o, width); }
};

class FakeTariffHost {
 public:
  // Writes the answer into the query copy (status and result are already 0);
  // false when the host does not serve it.
  using QueryAnswer = std::function<bool(RecordView& query)>;
  // Writes into the request record; false when the host does not serve it.
  using RequestAnswer = std::function<bool(RecordView& record)>;

  static FakeTariffHost*& Current() {
    static FakeTariffHost* current = nullptr;
    return current;
  }

  static std::uint8_t PT_CALL Callback(std::int32_t, std::uintptr_t handle, std::uint32_t request,
                                       void* record, std::int32_t*) {
    FakeTariffHost* host = Current();
    if (!host) return 0;
    if (!record) {
      // A request without record (a command): answered by number alone.
      host->requests.push_back({request, handle});
      std::uint8_t none[9] = {};
      RecordView empty(none, sizeof none);
      auto it = host->request_answers.find(request);
      return it != host->request_answers.end() && it->second(empty) ? 1 : 0;
    }
    std::uint32_t size;
    std::memcpy(&size, record, 4);
    RecordView whole(record, size);
    if (request != PT_REQ_QUERY) {
      host->requests.push_back({request, handle});
      auto it = host->request_answers.find(request);
      return it != host->request_answers.end() && it->second(whole) ? 1 : 0;
    }
    // The envelope: the query's size at 9, the query at 13, one spare byte.
    const std::uint32_t query_size = whole.U32(9);
    EXPECT_EQ(size, query_size + 14) << "envelope size";
    RecordView query = whole.Sub(13, query_size);
    const std::int32_t code = query.I32(PT_QRY_CODE);
    host->queries.push_back({code, std::vector<std::uint8_t>(query.data(), query.data() + query_size)});
    auto it = host->answers.find(code);
    if (it == host->answers.end()) return 0;
    query.SetI32(PT_QRY_STATUS, 0);
    query.SetI32(PT_QRY_RESULT, 0);
    return it->second(query) ? 1 : 0;
  }

  // How a query can go wrong.
  void Refuse(std::int32_t code, std::int32_t status, std::int32_t result = 5) {
    answers[code] = [status, result](RecordView& q) {
      q.SetI32(PT_QRY_STATUS, status);
      q.SetI32(PT_QRY_RESULT, result);
      return true;
    };
  }
  void Ignore(std::int32_t code) {
    answers[code] = [](RecordView&) { return false; };
  }
  void Raise(std::int32_t code) {
    answers[code] = [](RecordView&) -> bool { throw std::runtime_error("host fault"); };
  }

  int Count(std::int32_t code) const {
    int n = 0;
    for (const auto& q : queries) n += q.code == code;
    return n;
  }
  int RequestCount(std::uint32_t request) const {
    int n = 0;
    for (const auto& r : requests) n += r.first == request;
    return n;
  }
  SentQuery& Last() { return queries.back(); }

  std::map<std::int32_t, QueryAnswer> answers;
  std::map<std::uint32_t, RequestAnswer> request_answers;
  std::vector<SentQuery> queries;
  std::vector<std::pair<std::uint32_t, std::uintptr_t>> requests;
};

// The three ways a query fails: refused by the server, not served, the callback
// raising. Every one must give the documented default.
enum class Failure { kRefused, kNotServed, kRaises };
inline const char* FailureName(Failure f) {
  return f == Failure::kRefused ? "refused" : f == Failure::kNotServed ? "not served" : "raises";
}
inline void MakeFail(FakeTariffHost& host, std::int32_t code, Failure how,
                     std::int32_t status = 0x77) {
  switch (how) {
    case Failure::kRefused: host.Refuse(code, status); break;
    case Failure::kNotServed: host.Ignore(code); break;
    case Failure::kRaises: host.Raise(code); break;
  }
}
inline constexpr Failure kAllFailures[] = {Failure::kRefused, Failure::kNotServed,
                                           Failure::kRaises};

class TestBlank : public tRMTBlank {
 public:
  using tRMTBlank::tRMTBlank;
  const BlankClassRef& ClassRef() const override { return *Plugin().BlankClass; }
};

// Expected image of a query record: the header as HostQuery sends it, then the
// given fields; every byte not set is zero.
class Layout {
 public:
  Layout(std::uint32_t size, std::int32_t code, std::int32_t key_low, std::int32_t key_high)
      : bytes_(size, 0), view_(bytes_.data(), size) {
    view_.SetU32(0, size);
    view_.SetI32(4, code);
    view_.SetI32(12, 2147483647);
    view_.SetI32(16, key_low);
    view_.SetI32(20, key_high);
    view_.SetI32(24, 1);
    view_.SetI32(28, 3);
  }
  Layout& I32(std::size_t o, std::int32_t v) { view_.SetI32(o, v); return *this; }
  Layout& I64(std::size_t o, std::int64_t v) { view_.SetI64(o, v); return *this; }
  Layout& U16(std::size_t o, std::uint16_t v) { view_.SetU16(o, v); return *this; }
  Layout& U8(std::size_t o, std::uint8_t v) { view_.SetU8(o, v); return *this; }
  Layout& F64(std::size_t o, double v) { view_.SetF64(o, v); return *this; }
  Layout& Text(std::size_t o, const std::string& t) { view_.SetBytes(o, t); return *this; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  RecordView view_;
};

// Compares byte for byte and names the first offset that differs.
inline ::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& sent,
                                            const Layout& expected) {
  const auto& want = expected.bytes();
  if (sent.size() != want.size())
    return ::testing::AssertionFailure() << "size " << sent.size() << ", expected " << want.size();
  for (std::size_t i = 0; i < sent.size(); ++i)
    if (sent[i] != want[i])
      return ::testing::AssertionFailure() << "offset " << i << ": " << int(sent[i])
                                           << ", expected " << int(want[i]);
  return ::testing::AssertionSuccess();
}

inline DateTime At(int h, int m, int s, int ms = 0) {
  return *EncodeDateTime(2024, 5, 1, h, m, s, ms);
}

class TariffTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kKeyLow = 5;
  static constexpr std::int32_t kKeyHigh = 0x21;  // group 1
  static constexpr std::uintptr_t kBlankHandle = 0x777;

  void SetUp() override {
    FakeTariffHost::Current() = &host_;
    Plugin().HostCallback = &FakeTariffHost::Callback;
    platform::SetClock([this] { return now_; });
    blank_ = std::make_unique<TestBlank>(kBlankHandle, 0, kKeyHigh, kKeyLow);
  }
  void TearDown() override {
    blank_.reset();
    Plugin().HostCallback = nullptr;
    FakeTariffHost::Current() = nullptr;
    platform::ResetClock();
  }
  // A blank without a tariff key (the host gives none either).
  std::unique_ptr<TestBlank> KeylessBlank() {
    return std::make_unique<TestBlank>(kBlankHandle, 0, -1, -1);
  }
  // Any 32-bit answer at 9 of a blank request.
  void AnswerRequest(std::uint32_t request, std::int32_t value) {
    host_.request_answers[request] = [value](RecordView& r) {
      r.SetI32(9, value);
      return true;
    };
  }

  FakeTariffHost host_;
  DateTime now_ = At(12, 0, 10, 400);
  std::unique_ptr<TestBlank> blank_;
};

}  // namespace roundup::testing
