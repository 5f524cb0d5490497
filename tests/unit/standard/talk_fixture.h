// A standard blank on a small scripted switch: the calls attached to it as
// parties A and B with their states, phases, channels and numbers, its
// connection, the channels' kind and direction attributes and the host's
// integer parameters. What the blank tells the calls and the connection is
// kept in order; every other request goes to the scripted tariff server.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/object_manager.h"
#include "frame/rmt_call.h"
#include "standard_fixture.h"

namespace roundup::testing {

// The answers one scripted call gives. Tests override single fields with designated initializers,
// which C++ accepts only in the order of declaration, so moving a member can break the tests that
// name several.
struct FakeCall {
  std::int32_t state = 5;
  std::uint8_t phase = 2;
  // -1 stands for a call that holds no channel.
  std::int32_t channel = 21;
  bool incoming = false;
  std::string number;
  std::string caller_number;
  // Overwritten by PT_REQ_CALL_SET_AUTODIAL, so a later query returns what the blank has set.
  std::int32_t autodial = -1;
  std::int32_t dial_value1 = 7;
  std::int32_t dial_value2 = 8;
  // Decides only whether the counters request succeeds; the record is left unfilled either way.
  bool counters_answered = true;
  std::optional<DialAddressEntry> dial_address;
};

// One command the blank gave a call or the connection.
struct SwitchCommand {
  std::uint32_t request;
  std::uint32_t handle;
  // The integer at offset 9 of the record, or 0 for a command without one. For
  // PT_REQ_CALL_SET_DIAL_ADDR it is the flag byte at that offset.
  std::int32_t value;
};

// Stands between the blank and FakeTariffHost: Callback offers each host request to Serve first
// and passes on what Serve does not recognise. Tests set the maps below to script the switch, let
// the blank act, and then read commands_ through Commands and Values.
class TalkTest : public StandardTest {
 protected:
  static constexpr std::uint32_t kCallA = 0x501;
  static constexpr std::uint32_t kCallB = 0x502;
  static constexpr std::uint32_t kConnection = 0x601;

  // Each case of a table starts afresh (TearDown, then SetUp).
  void SetUp() override {
    // A new host drops the answers, refusals and recorded queries of the previous row.
    host_ = FakeTariffHost();
    now_ = At(12, 0, 10, 400);
    StandardTest::SetUp();
    calls_.clear();
    parties_.clear();
    connection_ = 0;
    connection_state_ = 0;
    params_.clear();
    channel_attributes_.clear();
    commands_.clear();
    // The fixture owns the registry through this raw pointer; TearDown deletes it, so every SetUp
    // needs its TearDown before the next one.
    SetModuleRegistry(new tObjectManager);
    Current() = this;
    // Set after Current(), so that calls arriving through it find this fixture.
    Plugin().HostCallback = &TalkTest::Callback;
  }
  void TearDown() override {
    // The blank goes first, while the registry and the scripted switch are still there for
    // anything its destruction may ask.
    standard_.reset();
    delete ModuleRegistry();
    SetModuleRegistry(nullptr);
    Current() = nullptr;
    StandardTest::TearDown();
  }

  FakeCall& AttachA(FakeCall call = {}) { return Attach('A', kCallA, call); }
  FakeCall& AttachB(FakeCall call = {}) { return Attach('B', kCallB, call); }
  FakeCall& Attach(char letter, std::uint32_t handle, FakeCall call) {
    // Attaching a party again replaces its call. The returned reference points into a std::map, so
    // attaching other calls does not invalidate it; the clear in SetUp does.
    parties_[letter] = handle;
    return calls_[handle] = call;
  }
  tRMTCall* Call(std::uint32_t handle) { return ModuleRegistry()->GetCallObject(handle); }
  // Attribute 2 is the kind and 3 the direction. Leaving the direction out stores an empty text,
  // which is answered with success, whereas a channel never set here is refused.
  void Channel(std::int32_t channel, const std::string& kind, const std::string& direction = {}) {
    channel_attributes_[{channel, 2}] = kind;
    channel_attributes_[{channel, 3}] = direction;
  }

  int Commands(std::uint32_t request, std::uint32_t handle) const {
    int n = 0;
    for (const auto& c : commands_) n += c.request == request && c.handle == handle;
    return n;
  }
  std::vector<std::int32_t> Values(std::uint32_t request, std::uint32_t handle) const {
    std::vector<std::int32_t> out;
    for (const auto& c : commands_)
      if (c.request == request && c.handle == handle) out.push_back(c.value);
    return out;
  }
  // The seconds of each recalculation (query 50) sent so far.
  std::vector<std::int32_t> RecalculatedSeconds() const {
    std::vector<std::int32_t> out;
    // The seconds asked about are at offset 52 of query 50. Refused queries are listed too if the
    // host recorded them, as the answer is not looked at.
    for (auto q : host_.queries)
      if (q.code == PT_QUERY_RECALC_SERVICE) out.push_back(q.I32(52));
    return out;
  }

  std::map<std::uint32_t, FakeCall> calls_;
  std::map<char, std::uint32_t> parties_;
  std::uint32_t connection_ = 0;
  std::int32_t connection_state_ = 0;
  std::map<std::int32_t, std::int32_t> params_;
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> channel_attributes_;
  std::vector<SwitchCommand> commands_;

 private:
  // Returns a reference so that SetUp and TearDown can assign through it. The host callback is a
  // plain function and has no other way to reach the running fixture.
  static TalkTest*& Current() {
    static TalkTest* current = nullptr;
    return current;
  }

  static std::uint8_t PT_CALL Callback(std::int32_t kind, std::uintptr_t handle,
                                       std::uint32_t request, void* record,
                                       std::int32_t* result) {
    TalkTest* t = Current();
    if (t) {
      std::optional<bool> served = t->Serve(static_cast<std::uint32_t>(handle), request, record);
      // An empty result means the request is not for the switch and goes on to the tariff host;
      // false is a real answer, a refusal, and ends here as 0.
      if (served) return *served ? 1 : 0;
    }
    return FakeTariffHost::Callback(kind, handle, request, record, result);
  }

  static RecordView View(void* record) {
    // Each record begins with its own size in four bytes. They are copied out, as the pointer has
    // no type or promised alignment.
    std::uint32_t size;
    std::memcpy(&size, record, 4);
    return RecordView(record, size);
  }

  // nullopt: not a switch request.
  std::optional<bool> Serve(std::uint32_t handle, std::uint32_t request, void* record) {
    if (request == PT_REQ_BLANK_CALL) {
      RecordView r = View(record);
      // The request carries the party letter in byte 9 and takes the call's handle at offset 10.
      // An unattached party is refused, which is how tests play a missing call.
      auto it = parties_.find(static_cast<char>(r.U8(9)));
      if (it == parties_.end()) return false;
      r.SetU32(10, it->second);
      return true;
    }
    if (request == PT_REQ_BLANK_CONNECTION) {
      if (!connection_) return false;
      View(record).SetU32(9, connection_);
      return true;
    }
    if (request == PT_REQ_BLANK_ARCHIVE) {
      commands_.push_back({request, handle, 0});
      return true;
    }
    if (request == PT_REQ_PARAMETER) {
      RecordView r = View(record);
      // Only the integer form of the parameter record is served; any other size is refused before
      // its fields are read.
      if (r.size() != PT_PARAM_INT_SIZE) return false;
      auto it = params_.find(r.I32(PT_PARAM_INT_ID));
      if (it == params_.end()) return false;
      r.SetI32(PT_PARAM_INT_VALUE, it->second);
      return true;
    }
    if (request == PT_REQ_CHANNEL_ATTRIBUTE) {
      RecordView r = View(record);
      auto it = channel_attributes_.find({r.I32(PT_CHANNEL_ATTR_CHANNEL),
                                          r.I32(PT_CHANNEL_ATTR_ATTRIBUTE)});
      if (it == channel_attributes_.end()) return false;
      r.SetFixedText(PT_CHANNEL_ATTR_TEXT, 64, it->second);
      return true;
    }
    // The upper 16 bits of a request give its group: 4 for the connection here, 2 for calls below.
    // Apart from the state query, whatever reaches the connection is recorded and succeeds.
    if (handle == connection_ && (request >> 16) == 4) {
      if (request == PT_REQ_CONN_STATE) View(record).SetI32(9, connection_state_);
      else commands_.push_back({request, handle, record ? View(record).I32(9) : 0});
      return true;
    }
    auto it = calls_.find(handle);
    if (it == calls_.end() || (request >> 16) != 2) return std::nullopt;
    FakeCall& c = it->second;
    // Some commands come without a record. The empty view only keeps the variable valid; the
    // command cases test record before reading.
    RecordView r = record ? View(record) : RecordView(nullptr, 0);
    switch (request) {
      case PT_REQ_CALL_STATE: r.SetI32(9, c.state); return true;
      case PT_REQ_CALL_PHASE: r.SetU8(9, c.phase); return true;
      // If no party has this handle, byte 9 stays as the caller left it and the request still
      // succeeds.
      case PT_REQ_CALL_PARTY:
        for (const auto& [letter, h] : parties_)
          if (h == handle) r.SetU8(9, static_cast<std::uint8_t>(letter));
        return true;
      case PT_REQ_CALL_CHANNEL: r.SetI32(9, c.channel); return true;
      case PT_REQ_CALL_INCOMING: r.SetI32(9, c.incoming ? 1 : 0); return true;
      case PT_REQ_CALL_NUMBER: r.SetFixedText(13, 128, c.number); return true;
      case PT_REQ_CALL_CLI: r.SetFixedText(13, 128, c.caller_number); return true;
      case PT_REQ_CALL_AUTODIAL: r.SetI32(9, c.autodial); return true;
      case PT_REQ_CALL_VALUE_F: r.SetI32(9, c.dial_value1); return true;
      case PT_REQ_CALL_VALUE_10: r.SetI32(9, c.dial_value2); return true;
      case PT_REQ_CALL_TARIFF_COUNTERS: return c.counters_answered;
      case PT_REQ_CALL_DIAL_ADDRESS:
        // Byte 9 is 1 when there is no address, and 0 when one follows at offset 10. The setter
        // below reads the same flag.
        if (!c.dial_address) {
          r.SetU8(9, 1);
        } else {
          r.SetU8(9, 0);
          std::memcpy(r.data() + 10, c.dial_address->data(), kDialAddressEntrySize);
        }
        return true;
      case PT_REQ_CALL_SET_DIAL_ADDR:
        // A nonzero flag leaves the stored address unchanged, but the command is still recorded.
        if (r.U8(9) == 0) {
          c.dial_address.emplace();
          std::memcpy(c.dial_address->data(), r.data() + 10, kDialAddressEntrySize);
        }
        commands_.push_back({request, handle, r.U8(9)});
        return true;
      case PT_REQ_CALL_SET_AUTODIAL:
        c.autodial = r.I32(9);
        commands_.push_back({request, handle, c.autodial});
        return true;
      case PT_REQ_CALL_SET_STATE:
      case PT_REQ_CALL_DIAL:
      case PT_REQ_CALL_COMMAND_18:
      case PT_REQ_CALL_HANG_UP:
      case PT_REQ_CALL_RELEASE_LINE:
        commands_.push_back({request, handle, record ? r.I32(9) : 0});
        return true;
      default:
        // An unlisted call request is refused here and does not reach the tariff host.
        return false;
    }
  }
};

}  // namespace roundup::testing
