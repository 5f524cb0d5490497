/*
 * Finds a party's tariff record by position or letter, both through one bounds check.
 */
#include "conference/party_tariffs.h"

#include "conference/party_letters.h"
#include "services/blank_tar_service.h"

namespace roundup {

PartyTariff* PartyTariffs::At(std::int32_t position) {
  if (position < 0 || position >= kCount) return nullptr;
  return &records_[static_cast<std::size_t>(position)];
}

const PartyTariff* PartyTariffs::At(std::int32_t position) const {
  return const_cast<PartyTariffs*>(this)->At(position);
}

// '5' at 31 has the last record; '6' at 32 and an unknown character's -1 give none.
PartyTariff* PartyTariffs::Find(char letter) { return At(LetterIndex(letter)); }

const PartyTariff* PartyTariffs::Find(char letter) const { return At(LetterIndex(letter)); }

}  // namespace roundup
