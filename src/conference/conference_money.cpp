// The conference's money and time limits: the order amount over the payer's
// leg and the parties' running legs, the recalculation of every running leg,
// and the seconds the payer's account allows each party.
#include <memory>
#include <string>

#include "base/comma_list.h"
#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "services/blank_tar_service.h"

namespace roundup {

void tConferenceMTF::UpdateServices() {
  tObjectHold hold(this);
  for (std::int32_t k = 0; k < PartyTariffs::kCount; ++k) {
    const PartyTariff* record = party_tariffs_.At(k);
    const std::shared_ptr<tBlankTarService> service = record->Service;
    if (!service || !service->IsRunning()) continue;
    service->Recalculate(record->Duration, false, GetPartyServicesText(IndexLetter(k)), 0, true);
  }
}

Money tConferenceMTF::GetOrderAmount() {
  Money amount = GetSumA();
  if (const tBlankTarService* a = ServiceA(); a && a->IsRunning()) amount += a->Amount();
  for (std::int32_t k = 1; k < PartyTariffs::kCount; ++k) {
    const tBlankTarService* service = party_tariffs_.At(k)->Service.get();
    if (service && service->IsRunning()) amount += service->Amount();
  }
  return amount;
}

std::int32_t tConferenceMTF::GetPartyMaxDuration(std::int32_t* error, char letter) {
  // A running leg knows its own limit, as its last pricing gave it. The
  // question below is cached under the order's tariff time, which stands still
  // once the talk has begun: asked again mid-talk it would repeat the answer
  // given before the money was spent, and the party would talk on unpaid.
  const PartyTariff* own = letter == 'A' ? nullptr : party_tariffs_.Find(letter);
  const std::shared_ptr<tBlankTarService> leg = letter == 'A' ? ServiceAShared()
                                                 : own       ? own->Service
                                                             : nullptr;
  if (leg && leg->IsRunning()) {
    if (error) *error = 0;
    return leg->AllowedSeconds();
  }
  std::string number, services;
  std::int32_t channel = -1;
  if (letter == 'A') {
    number = GetDialNumberA();
    channel = GetChannelA();
  } else {
    // A party beyond the tariff records can be neither charged nor timed.
    if (!party_tariffs_.Find(letter)) {
      if (error) *error = 0;
      return 0;
    }
    if (tRMTCall* call = GetCall(letter)) {
      tObjectHold call_hold(call);
      channel = call->GetChannel();
      // A party with several phones is priced on its first one.
      number = CommaItem(GetPartyPhone(letter), 0);
    }
    services = GetPartyServicesText(letter);
  }
  std::int32_t status = 0;
  const std::int32_t seconds =
      QueryTalkDuration(number, channel, &status, -1, {}, services, GetTarTime());
  if (error) *error = status;
  return seconds;
}

std::int32_t tConferenceMTF::GetMaxDuration(std::int32_t* error) {
  return GetPartyMaxDuration(error, 'A');
}

std::int32_t tConferenceMTF::GetPartyMaxTalkDuration(char letter) {
  const std::int32_t allowed = GetPartyMaxDuration(nullptr, letter);
  const std::int32_t ordered = GetOrderedDuration();
  return ordered > 0 && ordered < allowed ? ordered : allowed;
}

}  // namespace roundup
