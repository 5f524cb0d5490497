// A host for re-entry tests: it answers the module's requests as a small live
// exchange would (an order number and time, the operator's session with a call
// in it) and, at one chosen request, calls the module back from inside the
// request - releasing objects, hiding or showing the window - before it answers.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "roundup/plugin_abi.h"
#include "support/module_fixture.h"

namespace roundup::testing {

inline constexpr std::uint32_t kHostBlank = 0x777;
inline constexpr std::uint32_t kSession = 0x55;
inline constexpr std::uint32_t kCall = 0x901;
inline constexpr std::uint32_t kConnection = 0x911;
inline constexpr std::int32_t kUserConference = 70;

class ReenteringHost {
 public:
  using Turn = std::function<void()>;

  static ReenteringHost*& Current() {
    static ReenteringHost* current = nullptr;
    return current;
  }

  static std::uint8_t PT_CALL Callback(std::int32_t, std::uintptr_t, std::uint32_t request,
                                       void* record, std::int32_t*) {
    ReenteringHost* host = Current();
    if (!host) return 0;
    return host->Serve(request, static_cast<std::uint8_t*>(record)) ? 1 : 0;
  }

  // The next `index`-th request (0 = the next one) runs `turn` before it is answered.
  void ReenterAt(int index, Turn turn) {
    countdown_ = index;
    turn_ = std::move(turn);
  }
  bool Reentered() const { return reentered_; }
  // The call is attached to every blank, as the party given, in a talk.
  bool attach_calls = false;
  char party = 'B';
  // Requests seen since the last Reset, nested ones included.
  int RequestCount() const { return static_cast<int>(seen_.size()); }
  // Where `request` came first since the last Reset; -1 when it did not.
  int IndexOf(std::uint32_t request) const {
    for (std::size_t i = 0; i < seen_.size(); ++i)
      if (seen_[i] == request) return static_cast<int>(i);
    return -1;
  }
  void Reset() {
    seen_.clear();
    countdown_ = -1;
    turn_ = nullptr;
    reentered_ = false;
  }

 private:
  static void PutU32(std::uint8_t* record, std::size_t at, std::uint32_t value) {
    std::uint32_t size;
    std::memcpy(&size, record, 4);
    if (at + 4 <= size) std::memcpy(record + at, &value, 4);
  }
  static void PutF64(std::uint8_t* record, std::size_t at, double value) {
    std::uint32_t size;
    std::memcpy(&size, record, 4);
    if (at + 8 <= size) std::memcpy(record + at, &value, 8);
  }

  bool Serve(std::uint32_t request, std::uint8_t* record) {
    seen_.push_back(request);
    if (countdown_ >= 0 && countdown_-- == 0 && turn_) {
      Turn turn = std::move(turn_);
      turn_ = nullptr;
      reentered_ = true;
      turn();
    }
    if (!record) return true;
    switch (request) {
      case PT_REQ_BLANK_ORDER_NUMBER:
        PutU32(record, 9, 42);
        return true;
      case PT_REQ_BLANK_ORDER_TIME:
      case PT_REQ_BLANK_HOST_TIME:
        PutF64(record, 9, 46000.5);
        return true;
      case PT_REQ_CURRENT_SESSION:
        PutU32(record, 9, kSession);
        return true;
      case PT_REQ_SESSION_CALL:
        PutU32(record, 9, kCall);
        return true;
      case PT_REQ_BLANK_CALL:
        PutU32(record, 10, attach_calls ? kCall : 0);
        return true;
      case PT_REQ_CALL_PARTY:
        if (attach_calls) PutU32(record, 9, static_cast<std::uint32_t>(party));
        return true;
      case PT_REQ_CALL_PHASE:
        if (attach_calls) PutU32(record, 9, 2);
        return true;
      case PT_REQ_BLANK_TARIFF_KEY:
        return false;
      case PT_REQ_BLANK_CONNECTION:
        if (attach_calls) PutU32(record, 9, kConnection);
        return true;
      case PT_REQ_CONN_CREATE_CONF:
        PutU32(record, 9, static_cast<std::uint32_t>(kUserConference));
        return true;
      default:
        return true;  // served, the record as the module filled it
    }
  }

  std::vector<std::uint32_t> seen_;
  int countdown_ = -1;
  Turn turn_;
  bool reentered_ = false;
};

}  // namespace roundup::testing
