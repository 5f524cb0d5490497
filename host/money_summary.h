// The end of a run in a few lines: what each account that paid for legs held
// before and holds now, each leg with its party, seconds and amount, and the
// switch's user conferences with their members. Printed by roundup-host after
// the play; host emulator only.
#pragma once

#include <map>
#include <ostream>

#include "host/exchange_model.h"

namespace roundup::host {

// `balances_before`: each account's balance when the play began. Nothing is
// written when no leg was opened and no conference created.
void WriteMoneySummary(const ExchangeModel& model, const std::map<std::int32_t, std::int64_t>& balances_before,
                       std::ostream& out);

// Every account's balance now, for WriteMoneySummary's `balances_before`.
std::map<std::int32_t, std::int64_t> Balances(const ExchangeModel& model);

}  // namespace roundup::host
