// A conference on the host's timer: the forced redial of the payer, and each
// running leg priced again once per recalculation period of its own: a called
// party's on its own seconds (a party whose money is spent is let go), the
// payer's on the talk duration of the order.
#include <memory>
#include <string>

#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "frame/module_log.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "frame/rmt_conn.h"
#include "services/blank_tar_service.h"

namespace roundup {
namespace {

// A running service is recalculated on the timer only with a period above this.
constexpr std::int32_t kShortestTimerPeriod = 5;

// The first second of each period of the service (1, period + 1, ...).
bool DueOnTimer(const std::shared_ptr<tBlankTarService>& service, std::int32_t seconds) {
  if (!service || !service->IsRunning()) return false;
  const std::int32_t period = service->RecalcPeriod();
  return period > kShortestTimerPeriod && seconds >= 1 && seconds % period == 1;
}

}  // namespace

void tConferenceMTF::OnTimer() {
  tRMTBlank::OnTimer();
  tObjectHold hold(this);
  if (ForcedDialA()) {
    tRMTCall* a = GetCall('A');
    tObjectHold a_hold(a);
    if (a && a->GetChannel() == -1 && hold.Alive()) {
      LogMessage("Forced AutoDial A");
      SetForcedDialA(false);
      a->Dial(0);
    }
  }
  bool updated = false;
  for (std::int32_t k = 1; k < PartyTariffs::kCount && hold.Alive(); ++k) {
    PartyTariff* record = party_tariffs_.At(k);
    if (!DueOnTimer(record->Service, record->Duration) || record->TimedAt == record->Duration)
      continue;
    record->TimedAt = record->Duration;
    RepricePartyLeg(k, false);
    updated = true;
  }
  if (!hold.Alive()) return;
  const std::int32_t seconds = GetTalkDuration();
  if (const std::shared_ptr<tBlankTarService> a = ServiceAShared(); DueOnTimer(a, seconds)) {
    a->Recalculate(seconds, false, {}, 0, false);
    updated = true;
  }
  if (!hold.Alive() || !IsShownInWindow()) return;
  if (!updated) {
    tRMTConn* conn = GetConnection();
    updated = conn && conn->GetState() == 1;
  }
  if (updated && hold.Alive() && IsShownInWindow()) RefreshTariffView();
}

}  // namespace roundup
