// A scripted host for the request tests: installs a host callback that records
// every request (its bytes before the answer) and answers from a small table by
// request number, or by query code for the query envelope; and gives the module a
// registry. Unscripted requests are refused, so every fallback is the default.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/record_view.h"
#include "base/win1251.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"

namespace roundup::testing {

struct SentRequest {
  std::int32_t kind = 0;
  std::uintptr_t handle = 0;
  std::uint32_t request = 0;
  bool has_record = false;
  std::vector<std::uint8_t> bytes;  // the record as the module sent it (its stated size)

  RecordView View() { return RecordView(bytes.data(), bytes.size()); }
  // The query record inside a 0x50001 envelope.
  RecordView Query() { return View().Sub(13, View().U32(9)); }
};

enum class Reply { kServe, kRefuse, kRaise };
using Answer = std::function<void(RecordView&)>;

class ScriptedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    current_ = this;
    Plugin().HostCallback = &Callback;
    SetModuleRegistry(new tObjectManager);
  }

  void TearDown() override {
    Plugin().HostCallback = nullptr;
    delete ModuleRegistry();
    SetModuleRegistry(nullptr);
    current_ = nullptr;
  }

  // Serves `request`, letting `answer` write into the record (viewed with its
  // stated size, or `view_size` bytes where the module's buffer is larger).
  void On(std::uint32_t request, Answer answer = {}, std::size_t view_size = 0) {
    requests_[request] = {Reply::kServe, std::move(answer), view_size};
  }
  void Fail(std::uint32_t request, Reply reply) { requests_[request] = {reply, {}, 0}; }

  // Serves the query `code` inside the envelope: status 0 and result 0 are written
  // first, then `answer` works on the query record.
  void OnQuery(std::int32_t code, Answer answer = {}) {
    queries_[code] = {Reply::kServe, std::move(answer), 0};
  }
  void FailQuery(std::int32_t code, Reply reply) { queries_[code] = {reply, {}, 0}; }

  std::vector<SentRequest> sent;

  // The requests sent with this number, in order.
  std::vector<SentRequest*> SentWith(std::uint32_t request) {
    std::vector<SentRequest*> found;
    for (auto& s : sent)
      if (s.request == request) found.push_back(&s);
    return found;
  }
  // The one request sent with this number (fails the test otherwise).
  SentRequest& Only(std::uint32_t request) {
    auto found = SentWith(request);
    EXPECT_EQ(found.size(), 1u) << "request 0x" << std::hex << request;
    static SentRequest none;
    return found.size() == 1 ? *found[0] : none;
  }

 private:
  struct Script {
    Reply reply = Reply::kRefuse;
    Answer answer;
    std::size_t view_size = 0;
  };

  static std::uint8_t PT_CALL Callback(std::int32_t kind, std::uintptr_t handle,
                                       std::uint32_t request, void* record,
                                       std::int32_t* result) {
    return current_->Handle(kind, handle, request, record, result);
  }

  std::uint8_t Handle(std::int32_t kind, std::uintptr_t handle, std::uint32_t request,
                      void* record, std::int32_t* result) {
    SentRequest s{kind, handle, request, record != nullptr, {}};
    std::uint32_t size = 0;
    if (record) {
      std::memcpy(&size, record, 4);
      const auto* p = static_cast<const std::uint8_t*>(record);
      s.bytes.assign(p, p + size);
    }
    sent.push_back(s);

    Script script;
    bool is_query = false;
    if (request == PT_REQ_QUERY && record && size >= 13 + 48) {
      std::uint32_t code;
      std::memcpy(&code, static_cast<std::uint8_t*>(record) + 13 + 4, 4);
      if (auto it = queries_.find(static_cast<std::int32_t>(code)); it != queries_.end()) {
        script = it->second;
        is_query = true;
      }
    }
    if (!is_query)
      if (auto it = requests_.find(request); it != requests_.end()) script = it->second;

    if (script.reply == Reply::kRaise) throw std::runtime_error("host failure");
    if (script.reply == Reply::kRefuse) return 0;
    if (result) *result = 0;
    if (!record) return 1;
    RecordView whole(record, script.view_size ? script.view_size : size);
    if (is_query) {
      RecordView query = whole.Sub(13, whole.U32(9));
      query.SetI32(24, 0);
      query.SetI32(28, 0);
      if (script.answer) script.answer(query);
    } else if (script.answer) {
      script.answer(whole);
    }
    return 1;
  }

  inline static ScriptedHost* current_ = nullptr;
  std::map<std::uint32_t, Script> requests_;
  std::map<std::int32_t, Script> queries_;
};

// Bytes of a text for comparisons.
inline std::string Text(const RecordView& v, std::size_t offset, std::size_t width) {
  return v.FixedText(offset, width);
}

}  // namespace roundup::testing
