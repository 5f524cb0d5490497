#include "conference/conf_phones.h"

#include <charconv>

namespace roundup {

std::string_view ConfPhoneList::LineName(char kind, std::int32_t index, char (&buffer)[16]) {
  buffer[0] = kind;
  char* end = std::to_chars(buffer + 1, buffer + sizeof buffer, index).ptr;
  return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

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
