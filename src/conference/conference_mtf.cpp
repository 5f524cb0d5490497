// The conference blank's creation and destruction, its party list and the talk
// seconds of each party.
#include "conference/conference_mtf.h"

#include <algorithm>
#include <climits>

#include "base/format.h"
#include "base/win1251.h"
#include "conference/party_letters.h"
#include "frame/blank_class.h"
#include "frame/module_log.h"
#include "services/blank_tar_service.h"
#include "services/credit_tar_session.h"

namespace roundup {

tConferenceMTF::tConferenceMTF(HostHandle host_handle, HostHandle session_handle,
                               std::int32_t key_high, std::int32_t key_low)
    : tCustomMTF5(host_handle, session_handle, key_high, key_low) {}

// Runs in the destructor body, while the tariff records still exist; the members are destroyed
// only after it returns.
tConferenceMTF::~tConferenceMTF() { DropPartyServices(); }

void tConferenceMTF::DropPartyServices() noexcept {
  // A party service still held here was never closed with the server, and
  // nothing can be asked of the host any more: free it and say whose it was.
  for (std::int32_t k = 0; k < PartyTariffs::kCount; ++k) {
    PartyTariff* record = party_tariffs_.At(k);
    if (!record || !record->Service) continue;
    // Building or writing the log line may throw. An exception leaving this noexcept function
    // would end the process, so it is swallowed and the remaining legs are still freed.
    try {
      LogMessage(Format("Бланк освобожден с незакрытой тарификацией стороны %s"_cp,
                        {std::string(1, IndexLetter(k))}));
    } catch (...) {
    }
    // Gives up this record's share only; a leg that someone else still holds through a shared_ptr
    // lives on until that copy goes.
    record->Service.reset();
  }
}

const BlankClassRef& tConferenceMTF::ClassRef() const {
  return BlankClassOf<tConferenceMTF>::Instance();
}

const char* tConferenceMTF::ClassGetKindName() { return ConferenceKindName().c_str(); }

std::unique_ptr<tBlankTarSession> tConferenceMTF::CreateTarSession() {
  return std::make_unique<tCreditBlankTarSession>(*this);
}

tCreditBlankTarSession* tConferenceMTF::CreditSession() const {
  // Null when there is no session yet or it is of another type, so callers must test the result.
  return dynamic_cast<tCreditBlankTarSession*>(TarSession());
}

// ---- Parties ------------------------------------------------------------------

TConfPhoneB tConferenceMTF::GetPartyByLetter(char letter) const {
  // The phone list starts at the first called party: 'B' has letter index 1 and is party 0.
  return conf_phones_.Party(LetterIndex(letter) - 1);
}

std::string tConferenceMTF::GetPartyPhone(char letter) const {
  const std::int32_t index = LetterIndex(letter) - 1;
  // 'A' comes out as -1 and gets an empty text, since the payer has no entry in this list.
  return index < 0 ? std::string() : conf_phones_.Get(ConfPhoneList::PhoneName(index));
}

// `index` counts called parties from 0, one less than the tariff record's index: party 0 is 'B',
// record 1.
std::string tConferenceMTF::GetPartyServices(std::int32_t index) const {
  return index < 0 ? std::string() : conf_phones_.Get(ConfPhoneList::ServicesName(index));
}

std::string tConferenceMTF::GetPartyNotes(std::int32_t index) const {
  return index < 0 ? std::string() : conf_phones_.Get(ConfPhoneList::NotesName(index));
}

std::string tConferenceMTF::GetPartyLetters() {
  const std::size_t parties = static_cast<std::size_t>(GetPartyCount());
  // One letter more than there are parties, for the payer: three parties give "ABCD", none gives
  // "A". The cap keeps the count within the known letters.
  return std::string(PartyLetters.substr(0, std::min(parties + 1, PartyLetters.size())));
}

// ---- Talk seconds -------------------------------------------------------------

std::int32_t tConferenceMTF::GetTalkDuration() {
  // Only parties with an open service count; 'A' never holds one.
  std::int64_t sum = 0;
  for (const PartyTariff& record : party_tariffs_)
    if (record.Service) sum += record.Duration;
  // Summed in 64 bits and clamped, so that large durations cannot overflow: legs of 60 and 90
  // seconds give 150.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The value is not what GetTalkDuration returns, as that sums the parties' legs. It goes to the
// standard blank and to record 'A'.
void tConferenceMTF::SetTalkDuration(std::int32_t value) {
  tCustomMTF5::SetTalkDuration(value);
  party_tariffs_.At(0)->Duration = value;
}

std::int32_t tConferenceMTF::GetPartyTalkDuration(char letter) {
  const PartyTariff* record = party_tariffs_.Find(letter);
  // 0 means either no seconds or no record for the letter.
  return record ? record->Duration : 0;
}

void tConferenceMTF::SetPartyTalkDuration(char letter, std::int32_t value) {
  // Only stores the seconds; a running leg is not priced again until its next recalculation. A
  // letter without a record is ignored.
  if (PartyTariff* record = party_tariffs_.Find(letter)) record->Duration = value;
}

}  // namespace roundup
