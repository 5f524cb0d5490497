#include "standard/tariff_cache.h"

#include "base/format.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// Channels never reach the key: every question is keyed as if without one.
constexpr std::string_view kNoChannel = "FFFFFFFF";

std::string NoEquals(std::string text) {
  for (char& c : text)
    if (c == '=') c = '|';
  return text;
}

std::string KeyTimeText(DateTime time) { return ToStamp14(TariffCache::KeyTime(time)); }

}  // namespace

DateTime TariffCache::KeyTime(DateTime time) {
  // From the calendar minute, not from a floor of t x 1440, which a time a hair
  // below the minute's start would put into the minute before.
  return AddSeconds(TruncateToMinute(time), 1);
}

std::string TariffCache::CostKey(DateTime time, std::int32_t seconds, std::string_view number,
                                 std::string_view services, bool party_a) {
  const std::string n = std::string(TrimText(number));
  return "1_" + NoEquals(Format("%s%.8x%32s%s%-s%x",
                                {KeyTimeText(time), seconds, n, kNoChannel, services,
                                 party_a ? 1 : 0}));
}

std::string TariffCache::LegDurationKey(DateTime time, std::string_view number,
                                        std::string_view services, bool party_a) {
  const std::string n = std::string(TrimText(number));
  return "2_" + NoEquals(Format("%s%32s%s%-s%x",
                                {KeyTimeText(time), n, kNoChannel, services, party_a ? 1 : 0}));
}

std::string TariffCache::TalkDurationKey(DateTime time, std::string_view number_b,
                                         std::string_view services, std::string_view number_a) {
  const std::string b = std::string(TrimText(number_b));
  const std::string a = std::string(TrimText(number_a));
  return "3_" + NoEquals(Format("%s%32s%s%-s%32s%s",
                                {KeyTimeText(time), b, kNoChannel, services, a, kNoChannel}));
}

std::optional<TariffAnswer> TariffCache::Find(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

}  // namespace roundup
