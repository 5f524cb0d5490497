/*
 * Words a tariff error through the host; success returns empty text without asking it.
 */
#include "services/tariff_errors.h"

#include "frame/host_channel.h"

namespace roundup {

std::string TariffErrorText(std::int32_t tariff_group, std::int32_t error_code) {
  if (error_code == tariff_status::kOk) return {};
  return GetHostErrorText(tariff_group, error_code);
}

}  // namespace roundup
