/*
 * Puts questions and commands about one host connection into byte records and sends them through
 * CallHost under the handle the base class holds. Each method builds its own record and keeps
 * nothing between calls, so the caller must hold a conference id and pass it back in. Commands
 * answer what CallHost returned; a state that cannot be read is -1.
 */
#include "frame/rmt_conn.h"

#include <vector>

#include "base/record_view.h"
#include "frame/host_channel.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {
constexpr std::size_t kValue = 9;
// 0x40012: conference id at 9, a zero byte at 13, count at 14, channels from 18,
// four unused bytes at the end.
constexpr std::size_t kChannelsCount = 14;
constexpr std::size_t kChannels = 18;
// Size of the record without its channels: 18 bytes up to the list plus the 4 unused ones. With
// one channel it comes to 22 + 4 = 26.
constexpr std::size_t kChannelsExtra = 22;
static_assert(kValue == PT_VALUE_RECORD_VALUE && kValue == PT_ADD_CHANNELS_CONFERENCE);
static_assert(kChannelsCount == PT_ADD_CHANNELS_COUNT && kChannels == PT_ADD_CHANNELS_CHANNELS);
}  // namespace

std::int32_t tRMTConn::GetState() {
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  if (!CallHost(GetHostHandle(), PT_REQ_CONN_STATE, rec, nullptr)) return -1;
  return RecordView(rec, sizeof rec).I32(kValue);
}

bool tRMTConn::SendTimeWarning(bool warning) {
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  RecordView(rec, sizeof rec).SetI32(kValue, warning ? 1 : 0);
  return CallHost(GetHostHandle(), PT_REQ_CONN_TIME_WARNING, rec, nullptr);
}

bool tRMTConn::End() { return CallHost(GetHostHandle(), PT_REQ_CONN_END, nullptr, nullptr); }

bool tRMTConn::CreateConference(std::int32_t& conference_id, std::int32_t base_channel) {
  std::uint8_t rec[17] = {};
  InitRecord(rec, sizeof rec);
  RecordView r(rec, sizeof rec);
  r.SetI32(kValue, conference_id);
  r.SetI32(13, base_channel);
  if (!CallHost(GetHostHandle(), PT_REQ_CONN_CREATE_CONF, rec, nullptr)) return false;
  // The field at 9 goes out as the caller's id and comes back as the host's, so it is copied only
  // after success.
  conference_id = r.I32(kValue);
  return true;
}

bool tRMTConn::DeleteConference(std::int32_t conference_id) {
  std::uint8_t rec[13] = {};
  InitRecord(rec, sizeof rec);
  RecordView(rec, sizeof rec).SetI32(kValue, conference_id);
  return CallHost(GetHostHandle(), PT_REQ_CONN_DELETE_CONF, rec, nullptr);
}

bool tRMTConn::AddChannel(std::int32_t conference_id, std::int32_t channel) {
  const std::int32_t count = 1;
  std::vector<std::uint8_t> rec(kChannelsExtra + 4 * count, 0);
  InitRecord(rec.data(), static_cast<std::uint32_t>(rec.size()));
  RecordView r(rec.data(), rec.size());
  r.SetI32(kValue, conference_id);
  r.SetU8(13, 0);
  r.SetI32(kChannelsCount, count);
  r.SetI32(kChannels, channel);
  return CallHost(GetHostHandle(), PT_REQ_CONN_ADD_CHANNELS, rec.data(), nullptr);
}

}  // namespace roundup
