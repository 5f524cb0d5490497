#include "conference/conf_phones.h"

namespace roundup {

std::int32_t ConfPhoneList::Count() const {
  std::int32_t n = 0;
  while (!Get(PhoneName(n)).empty()) ++n;
  return n;
}

TConfPhoneB ConfPhoneList::Party(std::int32_t index) const {
  if (index < 0 || Get(PhoneName(index)).empty()) return {};
  return {Get(PhoneName(index)), Get(InfoName(index)), Get(NotesName(index)),
          Get(ServicesName(index))};
}

void ConfPhoneList::SetParty(std::int32_t index, const TConfPhoneB& party) {
  if (index < 0) return;
  Set(PhoneName(index), party.Phone);
  Set(InfoName(index), party.Info);
  Set(NotesName(index), party.Notes);
  Set(ServicesName(index), party.Services);
}

std::string ConfPhoneList::AllPhones() const {
  std::string all;
  for (std::int32_t n = 0;; ++n) {
    const std::string phone = Get(PhoneName(n));
    if (phone.empty()) break;
    if (n) all += ',';
    all += phone;
  }
  return all;
}

}  // namespace roundup
