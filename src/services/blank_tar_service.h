// tBlankTarService: the tariff server's service for one charged leg of a talk
// (queries 30, 40, 50, 60). The server opens it, starts it, recalculates it
// while the talk runs and closes it; the object keeps what the server answered.
// Owned by its blank; host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "blank/rmt_blank.h"

namespace roundup {

struct CallTariffCounters;

// Leg flags of a tariff question.
namespace tariff_leg {
inline constexpr std::int32_t kPartyA = 2;  // the calling side
inline constexpr std::int32_t kPartyB = 0;  // the called side
}  // namespace tariff_leg

namespace service_state {
inline constexpr std::uint8_t kNotCreated = 0;
inline constexpr std::uint8_t kCreated = 1;
inline constexpr std::uint8_t kStarted = 2;
inline constexpr std::uint8_t kFinal = 3;  // finally recalculated
}  // namespace service_state

class tBlankTarService {
 public:
  // Asks the server to open the service (query 30); ServiceState tells whether it
  // did (1) or not (0). A service left in state 0 is to be freed by the blank.
  tBlankTarService(tRMTBlank& blank, std::int32_t leg_flag, std::int32_t service_kind,
                   DateTime time, const std::string& dial_number, const std::string& call_number,
                   const std::string& services, std::int32_t channel);
  virtual ~tBlankTarService() = default;
  tBlankTarService(const tBlankTarService&) = delete;
  tBlankTarService& operator=(const tBlankTarService&) = delete;

  // ---- Virtual operations, in slot order -----------------------------------
  // Query 40; only in state 1, otherwise false without a request. With `flag` set
  // the start time goes out as -1.0, otherwise as now.
  virtual bool Start(std::int32_t channel, std::int32_t option, DateTime time,
                     const std::string& dial_number, const std::string& services, bool flag);
  // Query 50; only while running. Repeating the last question (same seconds,
  // services and option, neither final nor forced, last one not final) answers the
  // last result without a request.
  virtual bool Recalculate(std::int32_t seconds, bool final, const std::string& services,
                           std::int32_t option, bool forced);
  // Query 60, in any state; the state is left as it is.
  virtual bool Close(std::int32_t seconds, std::int32_t end_code, const std::string& services,
                     std::int32_t option);

  // ---- Non-virtual ---------------------------------------------------------
  // The four values of call request 0x20025: its integer at 13, its integer at 9,
  // its date-time at 25, its date-time at 17.
  void SetCallTimes(std::int32_t call_value, std::int32_t unused, DateTime call_start,
                    DateTime call_end);
  void SetCallTimes(const CallTariffCounters& counters);
  void MarkCallEnd();

  bool IsRunning() const {
    return state_ == service_state::kStarted || state_ == service_state::kFinal;
  }

  tRMTBlank& Blank() const { return blank_; }
  std::int32_t ServiceId() const { return service_id_; }
  std::int32_t RecalcPeriod() const { return recalc_period_; }
  std::int32_t AllowedSeconds() const { return allowed_seconds_; }
  DateTime TarTime() const { return tar_time_; }
  DateTime UpdateTime() const { return update_time_; }
  std::uint8_t ServiceState() const { return state_; }
  Money Amount() const { return amount_; }
  DateTime CallStart() const { return call_start_; }
  DateTime CallEnd() const { return call_end_; }
  std::int32_t CallValue() const { return call_value_; }
  std::int32_t LastSeconds() const { return last_seconds_; }
  bool LastFinal() const { return last_final_; }
  const std::string& LastServices() const { return last_services_; }
  std::int32_t LastOption() const { return last_option_; }
  bool LastOk() const { return last_ok_; }

 private:
  tRMTBlank& blank_;
  std::int32_t service_id_ = 0;
  std::int32_t recalc_period_ = 0;
  std::int32_t allowed_seconds_ = 0;
  DateTime tar_time_ = 0;
  DateTime update_time_ = 0;
  std::uint8_t state_ = service_state::kNotCreated;
  Money amount_ = 0;
  DateTime call_start_ = 0;
  DateTime call_end_ = 0;
  std::int32_t call_value_ = 0;
  std::int32_t last_seconds_ = -1;
  bool last_final_ = false;
  std::string last_services_;
  std::int32_t last_option_ = 0;
  bool last_ok_ = false;
};

}  // namespace roundup
