// The legs of a conference: each called party is charged on the payer's account
// through a tariff service of its own, kept in the party's tariff record; the
// payer's own leg is the standard blank's A-leg. Every operation keeps the
// service it works on (and the blank) alive while the host may re-enter.
#include <memory>
#include <string>

#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "conference/party_services_text.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"

namespace roundup {
namespace {

// Added to a party's end code when its leg is closed by force.
constexpr std::int32_t kForcedEndCode = 501;

}  // namespace

// Letter indexes count the payer as 0 while notes and services count from the first called party,
// so B, index 1, reads entry 0 and A gets an empty text.
std::string tConferenceMTF::GetPartyServicesText(char letter) const {
  const std::int32_t index = LetterIndex(letter) - 1;
  if (index < 0) return {};
  return PartyServicesText(GetPartyNotes(index), GetPartyServices(index));
}

std::string tConferenceMTF::SessionErrorText() {
  return TarSession() ? TarSession()->GetErrorText() : std::string();
}

// Opens a leg for a called party that has a tariff record and a call; the payer is refused, as
// index 0 belongs to the A-leg.
bool tConferenceMTF::StartPartyService(char letter) {
  PartyTariff* record = party_tariffs_.Find(letter);
  tRMTCall* call = record ? GetCall(letter) : nullptr;
  if (!call || LetterIndex(letter) < 1) return false;
  tObjectHold hold(this);
  tObjectHold call_hold(call);
  // Number and channel are read before the service is created, as the call may be gone afterwards.
  const std::string number = call->GetNumber();
  const std::int32_t channel = call->GetChannel();
  std::shared_ptr<tBlankTarService> service =
      CreateTarService(number, number, false, channel, GetPartyServicesText(letter));
  // A failed creation stores null here, which the other methods read as a party without a leg.
  record->Service = service;
  record->EndCode = 0;
  record->TimedAt = 0;
  if (service && call_hold.Alive()) {
    call->SendCommand18(0);
    SetNumberB(GetTarNumberB());
  }
  ShowLastMessage();
  return service != nullptr;
}

// Ends the timing of a leg without always closing it. A running leg is recalculated and stays in
// the record for ClosePartyService; one that was only created is closed at once with zero seconds
// and adds no money; any other state is left alone.
void tConferenceMTF::StopPartyService(std::int32_t end_code, char letter) {
  PartyTariff* record = party_tariffs_.Find(letter);
  if (!record || !record->Service) return;
  tObjectHold hold(this);
  const std::shared_ptr<tBlankTarService> service = record->Service;
  if (service->IsRunning()) {
    // Kept for the later close, which sends this code to the service.
    record->EndCode = end_code;
    service->Recalculate(record->Duration, false, GetPartyServicesText(letter), 0, false);
  } else if (service->ServiceState() == service_state::kCreated) {
    service->Close(0, end_code, {}, 0);
    // Close may re-enter and put a new service into the record, so only the one just closed is
    // dropped.
    if (record->Service == service) record->Service.reset();
  } else {
    return;
  }
  last_message_ = SessionErrorText();
}

void tConferenceMTF::ClosePartyService(std::int32_t seconds, const std::string& services,
                                       char letter, bool forced) {
  PartyTariff* record = party_tariffs_.Find(letter);
  if (!record || !record->Service) return;
  tObjectHold hold(this);
  const std::shared_ptr<tBlankTarService> service = record->Service;
  std::string text = services;
  // A leg that never started is closed with no time and no services, whatever the caller passed.
  if (service->ServiceState() == service_state::kCreated) {
    seconds = 0;
    text.clear();
  }
  // A forced close keeps the stored code readable: 16 becomes 517.
  service->Close(seconds, record->EndCode + (forced ? kForcedEndCode : 0), text, 0);
  // The amount is read after Close through the local pointer, which outlives the record's own. It
  // is added because the record may already hold the cost of services charged alone.
  record->Money += service->Amount();
  if (record->Service == service) record->Service.reset();
  last_message_ = SessionErrorText();
}

void tConferenceMTF::CloseAllPartyServices(bool forced) {
  tObjectHold hold(this);
  // Starts at 1 because the payer's leg in record 0 is closed by CloseServiceA.
  for (std::int32_t k = 1; k < PartyTariffs::kCount; ++k) {
    const PartyTariff* record = party_tariffs_.At(k);
    if (!record->Service) continue;
    const char letter = IndexLetter(k);
    ClosePartyService(record->Duration, GetPartyServicesText(letter), letter, forced);
  }
}

// The single B-leg operations of the blank act on party B alone; other letters go through the
// party methods.
bool tConferenceMTF::StartServiceB() { return StartPartyService('B'); }

void tConferenceMTF::StopServiceB(std::int32_t end_code) { StopPartyService(end_code, 'B'); }

void tConferenceMTF::CloseServiceB(std::int32_t seconds, const std::string& services,
                                   bool forced) {
  ClosePartyService(seconds, services, 'B', forced);
}

void tConferenceMTF::CloseServiceA(std::int32_t seconds, const std::string& services,
                                   bool forced) {
  tObjectHold hold(this);
  tCustomMTF5::CloseServiceA(seconds, services, forced);
  // Assigned, not added, so closing the payer's leg again cannot count its sum twice.
  party_tariffs_.At(0)->Money = GetSumA();
}

}  // namespace roundup
