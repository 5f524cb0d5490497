// Proxy of one of the host's calls: holds the host's handle and its last dial
// address, and turns every question or command into a request to that handle.
// Getters answer their documented default when the host does not serve the
// request. Created lazily by the registry. Host's user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "frame/internal_class.h"

namespace roundup {

// One dial address entry, as the host reads it (layout told with call handling).
inline constexpr std::size_t kDialAddressEntrySize = 401;
using DialAddressEntry = std::array<std::uint8_t, kDialAddressEntrySize>;

struct CallTariffCounters {
  std::int32_t value1 = 0;
  std::int32_t value2 = 0;
  DateTime time1 = 0;
  DateTime time2 = 0;
};

class tRMTCall : public tInternalClass {
 public:
  explicit tRMTCall(HostHandle host_handle);

  std::int32_t GetState();            // 0x20003, 0
  std::uint8_t GetPhase();            // 0x20004, 0
  std::uint8_t GetIndicator();        // 0x20005, 0 (1: report the call to the session)
  char GetPartyLetter();              // 0x20006, ' '
  std::int32_t GetValueC();           // 0x2000B, -1
  DateTime GetCallTime();             // 0x2000C, -1.0
  std::int32_t GetChannel();          // 0x2000D, -1 (negative: none)
  std::string GetNumber();            // 0x2000E, ""
  std::int32_t GetDialValue1();       // 0x2000F, -1
  std::int32_t GetDialValue2();       // 0x20010, -1
  std::int32_t GetAutodial();         // 0x20013, -1
  bool SetAutodial(std::int32_t value);  // 0x20014
  // 0x20015: the call's dial address (cached), or none.
  const DialAddressEntry* GetDialAddress();
  // 0x20016: with an entry, its first int32 becomes -1 or the call's channel (in the
  // caller's entry too) and it is cached; without one, the host is told "none".
  bool SetDialAddress(DialAddressEntry* entry);
  bool SendCommand18(std::uint8_t value);   // 0x20018
  std::int32_t GetIncoming();               // 0x20019, 0
  bool SetState(std::int32_t state);        // 0x2001C
  bool Dial(std::uint8_t command);          // 0x2001D
  bool HangUp();                            // 0x2001E
  bool ReleaseLine();                       // 0x2001F
  std::string GetCallText();                // 0x20022, ""
  std::int32_t GetValueA();                 // 0x20023, -1
  std::string GetCallerNumber();            // 0x20024, ""
  // 0x20025, all 0; `read` (when given) tells whether the host answered.
  CallTariffCounters GetTariffCounters(bool* read = nullptr);
  std::string GetInfoText();                // 0x20026, ""

  // The cache of the last dial address read or written.
  const DialAddressEntry& CachedDialAddress() const { return dial_address_; }

 private:
  std::optional<std::int32_t> AskInt32(std::uint32_t request);
  std::optional<std::uint8_t> AskByte(std::uint32_t request);
  std::string AskText128(std::uint32_t request);
  bool Tell(std::uint32_t request, std::optional<std::int32_t> value);

  DialAddressEntry dial_address_{};
};

// Whether a call is there and incoming (0x20019 not 0).
inline bool IsIncomingCall(tRMTCall* call) { return call && call->GetIncoming() != 0; }

}  // namespace roundup
