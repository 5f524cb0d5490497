#include "services/host_requests.h"

#include <vector>

#include "base/record_view.h"
#include "frame/host_channel.h"
#include "frame/object_manager.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {
constexpr std::size_t kValue = 9;

// Request 3: one 32-bit answer at 9.
constexpr std::uint32_t kInt32RecordSize = 13;

// Request 4: channel at 9, attribute at 13, capacity at 17, text at 21, and the
// module's own zero at 32790 that ends the text whatever the host wrote.
constexpr std::uint32_t kAttributeRecordSize = 32794;
constexpr std::size_t kAttributeChannel = 9;
constexpr std::size_t kAttributeNumber = 13;
constexpr std::size_t kAttributeCapacity = 17;
constexpr std::int32_t kAttributeRoom = 32768;
constexpr std::size_t kAttributeText = 21;
constexpr std::size_t kAttributeGuard = 32790;

// Request 12: the number as 64 characters and a zero at 9, the answer at 74.
constexpr std::uint32_t kCheckRecordSize = 78;
constexpr std::size_t kCheckNumber = 9;
constexpr std::size_t kCheckNumberWidth = 65;
constexpr std::size_t kCheckAnswer = 74;

// The same offsets as host authors read them in the public header.
static_assert(kValue == PT_VALUE_RECORD_VALUE && kInt32RecordSize == PT_VALUE_RECORD_MIN);
static_assert(kAttributeRecordSize == PT_CHANNEL_ATTR_SIZE &&
              kAttributeChannel == PT_CHANNEL_ATTR_CHANNEL &&
              kAttributeNumber == PT_CHANNEL_ATTR_ATTRIBUTE &&
              kAttributeCapacity == PT_CHANNEL_ATTR_CAPACITY &&
              kAttributeRoom + 1 == sizeof(PT_ChannelAttributeRecord::text) &&
              kAttributeText == PT_CHANNEL_ATTR_TEXT && kAttributeGuard == PT_CHANNEL_ATTR_GUARD);
static_assert(kCheckRecordSize == PT_CHECK_NUMBER_SIZE && kCheckNumber == PT_CHECK_NUMBER_TEXT &&
              kCheckNumberWidth == sizeof(PT_CheckNumberRecord::text) &&
              kCheckAnswer == PT_CHECK_NUMBER_VALUE);
}  // namespace

tRMTSession* GetCurrentSession() {
  std::uint8_t rec[kInt32RecordSize] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(0, PT_REQ_CURRENT_SESSION, rec, nullptr)) return nullptr;
  // The registry is asked only after the request: a message the host sends
  // meanwhile may have created or released it.
  tObjectManager* registry = ModuleRegistry();
  if (!registry) return nullptr;
  return registry->GetSessionObject(RecordView(rec, sizeof rec).U32(kValue));
}

bool GetChannelAttribute(std::int32_t channel, std::int32_t attribute, std::string& text) {
  text.clear();
  std::vector<std::uint8_t> rec(kAttributeRecordSize, 0);
  InitRecord(rec.data(), kAttributeRecordSize);
  RecordView r(rec.data(), rec.size());
  r.SetI32(kAttributeChannel, channel);
  r.SetI32(kAttributeNumber, attribute);
  r.SetI32(kAttributeCapacity, kAttributeRoom);
  if (!CallHost(0, PT_REQ_CHANNEL_ATTRIBUTE, rec.data(), nullptr)) return false;
  r.SetI32(kAttributeGuard, 0);
  text = r.ZText(kAttributeText, kAttributeGuard - kAttributeText);
  return true;
}

std::int32_t CheckNumber(std::string_view number) {
  std::uint8_t rec[kCheckRecordSize] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetFixedText(kCheckNumber, kCheckNumberWidth, number);
  if (!CallHost(0, PT_REQ_CHECK_NUMBER, rec, nullptr)) return -1;
  return r.I32(kCheckAnswer);
}

}  // namespace roundup
