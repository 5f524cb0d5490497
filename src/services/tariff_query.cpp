/*
 * Owns the bytes of one query record, which Send passes to the host under a tariff key.
 */
#include "services/tariff_query.h"

#include "blank/rmt_blank.h"
#include "frame/host_channel.h"

namespace roundup {

TariffKey KeyOf(tRMTBlank& blank) {
  TariffKey key;
  blank.GetTarKey(key.low, key.high);
  return key;
}

// view_ points into bytes_, so bytes_ must be declared first and never resized.
TariffQuery::TariffQuery(std::uint32_t size)
    : bytes_(size, 0), view_(bytes_.data(), bytes_.size()) {
  ClearQuery(bytes_.data(), size);
}

bool TariffQuery::Send(std::int32_t code, const TariffKey& key, std::int32_t* status) {
  return HostQuery(code, bytes_.data(), query::kNoLimit, key.low, key.high, status) == 0;
}

}  // namespace roundup
