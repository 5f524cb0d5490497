#include "services/channel_kinds.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/win1251.h"
#include "services/host_requests.h"

namespace roundup {
namespace {

bool AttributeIsOneOf(std::int32_t channel, std::int32_t attribute,
                      std::initializer_list<std::string_view> texts) {
  std::string text;
  if (!GetChannelAttribute(channel, attribute, text)) return false;
  for (std::string_view t : texts)
    if (text == t) return true;
  return false;
}

}  // namespace

bool IsTrunkChannel(std::int32_t channel) {
  return AttributeIsOneOf(channel, channel_attribute::kKind, {"ПА"_cp, "МГЛ"_cp, "АДАСЭ(д)"_cp});
}

bool IsSlmChannel(std::int32_t channel) {
  return AttributeIsOneOf(channel, channel_attribute::kKind, {"СЛМ"_cp});
}

bool IsOutgoingChannel(std::int32_t channel) {
  return AttributeIsOneOf(channel, channel_attribute::kDirection, {"исход"_cp});
}

}  // namespace roundup
