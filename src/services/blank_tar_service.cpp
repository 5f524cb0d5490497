/*
 * Builds the fixed-offset records of queries 30, 40, 50 and 60, sends them under the key of the
 * blank and keeps the answers. The constructor, Start, Recalculate and Close share one pattern:
 * fill a TariffQuery, send it, and take over the answer from the same record only after success.
 * state_ orders the calls: the opening must succeed before Start, and Start before Recalculate,
 * while Close checks no state. Recalculate also remembers its last question and the time of its
 * last success, which later requests use. SetCallTimes and MarkCallEnd send nothing; their values
 * go out with Close.
 */
#include "services/blank_tar_service.h"

#include "frame/rmt_call.h"
#include "platform/clock.h"
#include "roundup/plugin_abi.h"
#include "services/tariff_query.h"
#include "services/tariff_time.h"

namespace roundup {
namespace {

// The text limits are counted in characters and are smaller than the space a field takes: in
// start_layout the 64-character number runs from 80 to 149, which is 69 bytes.
constexpr std::size_t kNumberChars = 64;
constexpr std::size_t kServicesChars = 1024;

// Query 30: open a service.
namespace open_layout {
constexpr std::uint32_t kSize = 1328;
constexpr std::size_t kLeg = 48;
constexpr std::size_t kKind = 52;
constexpr std::size_t kTime = 56;
constexpr std::size_t kDialNumber = 64;
constexpr std::size_t kServices = 133;
constexpr std::size_t kChannel = 1158;
// The service id, the recalculation period and the allowed seconds are read back after the
// request; the other fields are filled in before it.
constexpr std::size_t kServiceId = 1166;
constexpr std::size_t kRecalcPeriod = 1170;
constexpr std::size_t kAllowed = 1182;
constexpr std::size_t kCallNumber = 1190;
}  // namespace open_layout

// Query 40: start it.
namespace start_layout {
constexpr std::uint32_t kSize = 1194;
constexpr std::size_t kServiceId = 48;
constexpr std::size_t kStartTime = 52;
constexpr std::size_t kChannel = 60;
constexpr std::size_t kTime = 68;
constexpr std::size_t kOption = 76;
constexpr std::size_t kDialNumber = 80;
constexpr std::size_t kServices = 149;
// The one field of this record that is read from the answer.
constexpr std::size_t kAllowed = 1186;
// Sent instead of the start time when the caller says so.
constexpr DateTime kNoStartTime = -1.0;
}  // namespace start_layout

// Query 50: recalculate it.
namespace recalc_layout {
constexpr std::uint32_t kSize = 1146;
constexpr std::size_t kServiceId = 48;
constexpr std::size_t kSeconds = 52;
constexpr std::size_t kTime = 56;
constexpr std::size_t kFinal = 64;
// kFinal takes a single byte, so this eight-byte date-time starts at the odd offset 65. An
// ordinary aligned struct would not match the record; the fields have to be written by offset.
constexpr std::size_t kTarTime = 65;
constexpr std::size_t kServices = 73;
constexpr std::size_t kOption = 1102;
// kAllowed and kAmount are the answer; everything before them is the question.
constexpr std::size_t kAllowed = 1118;
constexpr std::size_t kAmount = 1126;
}  // namespace recalc_layout

// Query 60: close it.
namespace close_layout {
constexpr std::uint32_t kSize = 1270;
constexpr std::size_t kServiceId = 48;
constexpr std::size_t kSeconds = 52;
constexpr std::size_t kTime = 56;
constexpr std::size_t kEndCode = 64;
constexpr std::size_t kOption = 68;
constexpr std::size_t kServices = 72;
// Read from the answer, as a 64-bit amount. The three call fields behind it are part of the
// question.
constexpr std::size_t kAmount = 1105;
constexpr std::size_t kCallStart = 1129;
constexpr std::size_t kCallEnd = 1137;
constexpr std::size_t kCallValue = 1145;
}  // namespace close_layout

// The same offsets as host authors read them in the public header.
static_assert(open_layout::kSize == PT_OPEN_SERVICE_SIZE && open_layout::kLeg == PT_OPEN_SERVICE_LEG &&
              open_layout::kKind == PT_OPEN_SERVICE_KIND && open_layout::kTime == PT_OPEN_SERVICE_TIME &&
              open_layout::kDialNumber == PT_OPEN_SERVICE_NUMBER &&
              open_layout::kServices == PT_OPEN_SERVICE_SERVICES &&
              open_layout::kChannel == PT_OPEN_SERVICE_CHANNEL &&
              open_layout::kServiceId == PT_OPEN_SERVICE_SERVICE_ID &&
              open_layout::kRecalcPeriod == PT_OPEN_SERVICE_PERIOD &&
              open_layout::kAllowed == PT_OPEN_SERVICE_ALLOWED &&
              open_layout::kCallNumber == PT_OPEN_SERVICE_CALL_NUMBER);
// Changing an offset on one side alone stops the build here.
static_assert(start_layout::kSize == PT_START_SERVICE_SIZE &&
              start_layout::kServiceId == PT_START_SERVICE_SERVICE_ID &&
              start_layout::kStartTime == PT_START_SERVICE_START &&
              start_layout::kChannel == PT_START_SERVICE_CHANNEL &&
              start_layout::kTime == PT_START_SERVICE_TIME &&
              start_layout::kOption == PT_START_SERVICE_OPTION &&
              start_layout::kDialNumber == PT_START_SERVICE_NUMBER &&
              start_layout::kServices == PT_START_SERVICE_SERVICES &&
              start_layout::kAllowed == PT_START_SERVICE_ALLOWED);
static_assert(recalc_layout::kSize == PT_RECALC_SERVICE_SIZE &&
              recalc_layout::kServiceId == PT_RECALC_SERVICE_SERVICE_ID &&
              recalc_layout::kSeconds == PT_RECALC_SERVICE_SECONDS &&
              recalc_layout::kTime == PT_RECALC_SERVICE_TIME &&
              recalc_layout::kFinal == PT_RECALC_SERVICE_FINAL &&
              recalc_layout::kTarTime == PT_RECALC_SERVICE_TARIFF_TIME &&
              recalc_layout::kServices == PT_RECALC_SERVICE_SERVICES &&
              recalc_layout::kOption == PT_RECALC_SERVICE_OPTION &&
              recalc_layout::kAllowed == PT_RECALC_SERVICE_ALLOWED &&
              recalc_layout::kAmount == PT_RECALC_SERVICE_AMOUNT);
static_assert(close_layout::kSize == PT_CLOSE_SERVICE_SIZE &&
              close_layout::kServiceId == PT_CLOSE_SERVICE_SERVICE_ID &&
              close_layout::kSeconds == PT_CLOSE_SERVICE_SECONDS &&
              close_layout::kTime == PT_CLOSE_SERVICE_TIME &&
              close_layout::kEndCode == PT_CLOSE_SERVICE_END_CODE &&
              close_layout::kOption == PT_CLOSE_SERVICE_OPTION &&
              close_layout::kServices == PT_CLOSE_SERVICE_SERVICES &&
              close_layout::kAmount == PT_CLOSE_SERVICE_AMOUNT &&
              close_layout::kCallStart == PT_CLOSE_SERVICE_CALL_START &&
              close_layout::kCallEnd == PT_CLOSE_SERVICE_CALL_END &&
              close_layout::kCallValue == PT_CLOSE_SERVICE_CALL_VALUE);

}  // namespace

// Opens the service at once. There is no return value, so the caller has to look at ServiceState
// afterwards.
tBlankTarService::tBlankTarService(tRMTBlank& blank, std::int32_t leg_flag,
                                   std::int32_t service_kind, DateTime time,
                                   const std::string& dial_number,
                                   const std::string& call_number, const std::string& services,
                                   std::int32_t channel)
    : blank_(blank) {
  // The rounded time is both sent and kept, so that the first recalculation names exactly the
  // moment the server was given here.
  const DateTime rounded = RoundToTariffSecond(time);
  TariffQuery q(open_layout::kSize);
  RecordView& r = q.View();
  r.SetI32(open_layout::kLeg, leg_flag);
  r.SetI32(open_layout::kKind, service_kind);
  r.SetF64(open_layout::kTime, rounded);
  q.SetText(open_layout::kDialNumber, kNumberChars, dial_number);
  q.SetText(open_layout::kServices, kServicesChars, services);
  r.SetI32(open_layout::kChannel, channel);
  q.SetText(open_layout::kCallNumber, kNumberChars, call_number);
  // On refusal the members keep their initial values. State 0 then makes Start and Recalculate
  // return false without a request.
  if (!q.Send(PT_QUERY_OPEN_SERVICE, KeyOf(blank_))) return;

  state_ = service_state::kCreated;
  service_id_ = r.I32(open_layout::kServiceId);
  recalc_period_ = r.I32(open_layout::kRecalcPeriod);
  allowed_seconds_ = r.I32(open_layout::kAllowed);
  // Until a recalculation succeeds, this opening time is what goes out as kTarTime.
  tar_time_ = rounded;
  update_time_ = platform::Now();
  amount_ = 0;
  // -1 means that no length has been asked about yet. No real length equals it, so the first
  // Recalculate is sent, and a Close without one uses the current time.
  last_seconds_ = -1;
}

bool tBlankTarService::Start(std::int32_t channel, std::int32_t option, DateTime time,
                             const std::string& dial_number, const std::string& services,
                             bool flag) {
  // A second Start is refused as well, since the first success has moved the state on to 2.
  if (state_ != service_state::kCreated) return false;
  TariffQuery q(start_layout::kSize);
  RecordView& r = q.View();
  r.SetI32(start_layout::kServiceId, service_id_);
  // platform::Now is the moment of this call; the caller's `time` goes out separately in kTime.
  r.SetF64(start_layout::kStartTime, flag ? start_layout::kNoStartTime : RoundToTariffSecond(platform::Now()));
  r.SetI32(start_layout::kChannel, channel);
  r.SetF64(start_layout::kTime, RoundToTariffSecond(time));
  r.SetI32(start_layout::kOption, option);
  q.SetText(start_layout::kDialNumber, kNumberChars, dial_number);
  q.SetText(start_layout::kServices, kServicesChars, services);
  // On failure the state stays at 1, so Start may be tried again.
  if (!q.Send(PT_QUERY_START_SERVICE, KeyOf(blank_))) return false;

  state_ = service_state::kStarted;
  allowed_seconds_ = r.I32(start_layout::kAllowed);
  update_time_ = platform::Now();
  // Becomes part of the question that Recalculate compares against.
  last_services_ = services;
  return true;
}

bool tBlankTarService::Recalculate(std::int32_t seconds, bool final, const std::string& services,
                                   std::int32_t option, bool forced) {
  if (!IsRunning()) return false;
  // The window and the timer ask again and again; the same question gets the same
  // answer until something changes.
  if (!final && !forced && !last_final_ && seconds == last_seconds_ &&
      services == last_services_ && option == last_option_)
    return last_ok_;

  // Taken once, so that the time sent and the time kept in tar_time_ are the same value.
  const DateTime now = RoundToTariffSecond(platform::Now());
  TariffQuery q(recalc_layout::kSize);
  RecordView& r = q.View();
  r.SetI32(recalc_layout::kServiceId, service_id_);
  r.SetI32(recalc_layout::kSeconds, seconds);
  r.SetF64(recalc_layout::kTime, now);
  r.SetU8(recalc_layout::kFinal, final ? 1 : 0);
  // The time of the last successful recalculation, or of the opening. With kTime it gives the
  // server both ends of the stretch since then: opened at 12:00:00 and first asked at 12:01:00
  // sends those two times.
  r.SetF64(recalc_layout::kTarTime, tar_time_);
  q.SetText(recalc_layout::kServices, kServicesChars, services);
  r.SetI32(recalc_layout::kOption, option);
  const bool ok = q.Send(PT_QUERY_RECALC_SERVICE, KeyOf(blank_));

  // Stored before the result is looked at, so that failures are remembered as well.
  last_seconds_ = seconds;
  last_final_ = final;
  last_services_ = services;
  last_option_ = option;
  last_ok_ = ok;
  if (!ok) return false;

  // Moves on only after success; after a failure the next request still starts from the last time
  // the server accepted.
  tar_time_ = now;
  // A later question that is not final brings a finally recalculated service back to state 2.
  state_ = final ? service_state::kFinal : service_state::kStarted;
  allowed_seconds_ = r.I32(recalc_layout::kAllowed);
  amount_ = r.I64(recalc_layout::kAmount);
  update_time_ = platform::Now();
  return true;
}

bool tBlankTarService::Close(std::int32_t seconds, std::int32_t end_code,
                             const std::string& services, std::int32_t option) {
  // The talk that was last recalculated ends where it was recalculated; any other
  // length ends now.
  const DateTime now = platform::Now();
  TariffQuery q(close_layout::kSize);
  RecordView& r = q.View();
  r.SetI32(close_layout::kServiceId, service_id_);
  r.SetI32(close_layout::kSeconds, seconds);
  // If 60 seconds were recalculated at 12:00:00 and the close for the same 60 comes at 12:00:05,
  // 12:00:00 is sent. A close for 65 seconds sends the rounded current time.
  r.SetF64(close_layout::kTime, seconds == last_seconds_ ? tar_time_ : RoundToTariffSecond(now));
  r.SetI32(close_layout::kEndCode, end_code);
  r.SetI32(close_layout::kOption, option);
  q.SetText(close_layout::kServices, kServicesChars, services);
  r.SetF64(close_layout::kCallStart, call_start_);
  // 0 means that nobody has set an end, so the call ends with this request. The current time goes
  // out here without rounding.
  r.SetF64(close_layout::kCallEnd, call_end_ == 0 ? now : call_end_);
  r.SetI32(close_layout::kCallValue, call_value_);
  if (!q.Send(PT_QUERY_CLOSE_SERVICE, KeyOf(blank_))) return false;

  // The amount of the closing answer replaces the one from the last recalculation.
  amount_ = r.I64(close_layout::kAmount);
  update_time_ = platform::Now();
  last_services_ = services;
  return true;
}

// Only stores the values for Close. A call_end of 0 leaves the end open, and Close then fills in
// its own time.
void tBlankTarService::SetCallTimes(std::int32_t call_value, std::int32_t /*unused*/,
                                    DateTime call_start, DateTime call_end) {
  call_value_ = call_value;
  call_start_ = call_start;
  call_end_ = call_end;
}

// The second pair carries the call value and the start, the first date-time is the end; value1
// lands in the parameter that is ignored.
void tBlankTarService::SetCallTimes(const CallTariffCounters& counters) {
  // value1/time1 are the fields at 9 and 17, value2/time2 those at 13 and 25.
  SetCallTimes(counters.value2, counters.value1, counters.time2, counters.time1);
}

// Fixes the end now, so that a Close sent later does not lengthen the call.
void tBlankTarService::MarkCallEnd() { call_end_ = platform::Now(); }

}  // namespace roundup
