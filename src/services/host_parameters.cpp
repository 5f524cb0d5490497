#include "services/host_parameters.h"

#include <vector>

#include "base/record_view.h"
#include "frame/host_channel.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {
// Integer: id at 9, answer size 4 at 13, the value at 17.
constexpr std::uint32_t kIntRecordSize = 21;
// Text: id at 9, capacity at 13, the text at 17, a 32-bit zero in the last four bytes.
constexpr std::uint32_t kTextRecordSize = 32790;
constexpr std::int32_t kTextCapacity = 32768;
constexpr std::size_t kId = 9;
constexpr std::size_t kRoom = 13;
constexpr std::size_t kValue = 17;

// The same offsets and ids as host authors read them in the public header.
static_assert(kIntRecordSize == PT_PARAM_INT_SIZE && kTextRecordSize == PT_PARAM_TEXT_SIZE &&
              kTextCapacity + 1 == sizeof(PT_TextParameterRecord::text) && kId == PT_PARAM_INT_ID &&
              kRoom == PT_PARAM_INT_ANSWER_SIZE && kRoom == PT_PARAM_TEXT_CAPACITY &&
              kValue == PT_PARAM_INT_VALUE && kValue == PT_PARAM_TEXT_TEXT);
static_assert(host_param::kOperatorId == PT_PARAM_OPERATOR &&
              host_param::kCallingPartyValueB == PT_PARAM_VALUE_B &&
              host_param::kTimeWarningLead == PT_PARAM_WARNING_LEAD &&
              host_param::kAutodialA == PT_PARAM_AUTODIAL_A && host_param::kAutodialB == PT_PARAM_AUTODIAL_B &&
              host_param::kArchiveOnHangUpA == PT_PARAM_ARCHIVE_ON_HANGUP &&
              host_param::kTakeIncomingNumber == PT_PARAM_TAKE_CALLER &&
              host_param::kReleaseRuleA == PT_PARAM_RELEASE_A && host_param::kReleaseRuleB == PT_PARAM_RELEASE_B &&
              host_param::kTrunkPrefix == PT_PARAM_TRUNK_PREFIX);
}  // namespace

std::int32_t GetHostParam(std::int32_t id, std::int32_t fallback) {
  std::uint8_t rec[kIntRecordSize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetI32(kId, id);
  r.SetI32(kRoom, 4);
  if (!CallHost(0, PT_REQ_PARAMETER, rec, nullptr)) return fallback;
  return r.I32(kValue);
}

std::string GetHostParamText(std::int32_t id, const std::string& fallback) {
  std::vector<std::uint8_t> rec(kTextRecordSize, 0);
  InitRecord(rec.data(), kTextRecordSize);
  RecordView r(rec.data(), rec.size());
  r.SetI32(kId, id);
  r.SetI32(kRoom, kTextCapacity);
  if (!CallHost(0, PT_REQ_PARAMETER, rec.data(), nullptr)) return fallback;
  r.SetI32(kTextRecordSize - 4, 0);  // whatever the host wrote, the text ends here
  return r.ZText(kValue, kTextRecordSize - 4 - kValue);
}

}  // namespace roundup
