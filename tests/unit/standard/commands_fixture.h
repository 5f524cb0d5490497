// The standard blank with what its commands ask of the host besides the tariff
// server: a registry for calls, connections and copies, calls attached as
// parties, a connection in a chosen state, and a host that accepts the blank's
// commands unless a test says otherwise. Shown messages are kept as texts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "blank/blank_history.h"
#include "frame/dial_address_list.h"
#include "frame/object_manager.h"
#include "frame/plugin_descriptor.h"
#include "standard_fixture.h"

namespace roundup::testing {

class CommandsTest : public StandardTest {
 protected:
  static constexpr HostHandle kSession = 0x600;
  static constexpr HostHandle kConnection = 0x700;

  void SetUp() override {
    StandardTest::SetUp();
    SetModuleRegistry(new tObjectManager);
    saved_class_ = Plugin().BlankClass;
    Plugin().BlankClass = &BlankClassOf<StandardBlank>::Instance();
    standard_.reset(static_cast<StandardBlank*>(
        BlankClassOf<StandardBlank>::Instance().Create(kBlankHandle, kSession, kKeyHigh, kKeyLow)));
    for (std::uint32_t r :
         {PT_REQ_BLANK_ARCHIVE, PT_REQ_BLANK_ANNUL, PT_REQ_BLANK_POSTPONE, PT_REQ_BLANK_EXECUTE,
          PT_REQ_SESSION_LOCK, PT_REQ_SESSION_UNLOCK, PT_REQ_SESSION_REPORT_CALL,
          PT_REQ_SESSION_ATTACH_CALL, PT_REQ_SESSION_DUPLICATED, PT_REQ_CALL_HANG_UP,
          PT_REQ_CONN_END})
      Accept(r);
    host_.request_answers[PT_REQ_BLANK_SHOW_MESSAGE] = [this](RecordView& r) {
      shown_.push_back(r.ZText(13, 257));
      return true;
    };
    // Calls belong to the blank under test, not to copies made of it.
    host_.request_answers[PT_REQ_BLANK_CALL] = [this](RecordView& r) {
      if (host_.requests.back().second != kBlankHandle) return false;
      auto it = calls_.find(static_cast<char>(r.U8(9)));
      if (it == calls_.end()) return false;
      r.SetU32(10, it->second);
      return true;
    };
  }
  void TearDown() override {
    standard_.reset();
    delete ModuleRegistry();
    SetModuleRegistry(nullptr);
    Plugin().BlankClass = saved_class_;
    StandardTest::TearDown();
  }

  void Accept(std::uint32_t request) {
    host_.request_answers[request] = [](RecordView&) { return true; };
  }
  void Refuse(std::uint32_t request) {
    host_.request_answers[request] = [](RecordView&) { return false; };
  }
  // Every call answers with these: a channel, phase 2 (with the operator).
  void Call(char letter, HostHandle handle) {
    calls_[letter] = handle;
    AnswerRequest(PT_REQ_CALL_CHANNEL, 21);
    host_.request_answers[PT_REQ_CALL_PHASE] = [](RecordView& r) {
      r.SetU8(9, 2);
      return true;
    };
  }
  void Connection(std::int32_t state) {
    AnswerRequest(PT_REQ_BLANK_CONNECTION, static_cast<std::int32_t>(kConnection));
    AnswerRequest(PT_REQ_CONN_STATE, state);
  }
  // An order to St Petersburg that can be served: a called phone in B's dial list.
  void ServableOrder() {
    standard_->SetDestCode("812");
    standard_->SetDestPhones("1234567");
    standard_->SetLocPhones("4951234567");
    DialAddressEntry entry{};
    standard_->GetDialAddressList('B')->Add(entry);
  }
  std::string LastHistoryLine() {
    DateTime time;
    std::string text;
    standard_->History().GetEntry(standard_->History().Count() - 1, time, text);
    return text;
  }

  std::map<char, HostHandle> calls_;
  std::vector<std::string> shown_;
  const BlankClassRef* saved_class_ = nullptr;
};

}  // namespace roundup::testing
