/*
 * Keeps each party as up to four lines of one key/value list, found again by composing their names
 * from kind and index. Count, Party and AllPhones look names up one by one and take an empty phone
 * as the end. WriteTo instead sorts the lines into a table by index and kind, then copies parties
 * up to the same end.
 */
#include "conference/conf_phones.h"

#include <array>
#include <charconv>
#include <vector>

#include "base/win1251.h"

namespace roundup {

std::string_view ConfPhoneList::LineName(char kind, std::int32_t index, char (&buffer)[16]) {
  buffer[0] = kind;
  // The longest index takes 11 characters, so with the letter it always fits the 16; no terminator
  // is written.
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
  // An empty phone removes its line and so hides this party and every later one from Count.
  Set(PhoneName(index), party.Phone);
  Set(InfoName(index), party.Info);
  Set(NotesName(index), party.Notes);
  Set(ServicesName(index), party.Services);
}

void ConfPhoneList::WriteTo(KeyValueLines& fields) const {
  // The first line of each name: a kind's letter in either case, then an index
  // written as LineName writes it. No party lies beyond the number of lines.
  const std::size_t most = lines_.Count();
  std::vector<std::array<std::string_view, 4>> values(most);
  std::vector<std::array<bool, 4>> seen(most);
  for (std::size_t i = 0; i < most; ++i) {
    const std::string_view name = lines_.NameAt(i);
    if (name.size() < 2 || name.size() > 10) continue;  // at most 9 digits
    std::size_t kind = 0;
    while (kind < 4 && UpperChar(name[0]) != UpperChar(kKinds[kind])) ++kind;
    if (kind == 4) continue;
    const std::string_view digits = name.substr(1);
    // "p01" is skipped because LineName writes index 1 as "p1"; a lone "0" passes.
    if (digits.size() > 1 && digits[0] == '0') continue;
    std::size_t index = 0;
    bool number = true;
    for (const char c : digits) {
      number = number && c >= '0' && c <= '9';
      // A non-digit spoils index, but number is then false and the line is dropped.
      index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    // The bound is tested before seen is indexed; of duplicate names the first wins, even with an
    // empty value.
    if (!number || index >= most || seen[index][kind]) continue;
    seen[index][kind] = true;
    values[index][kind] = lines_.ValueAt(i);
  }
  char name[16];
  for (std::size_t n = 0; n < most && !values[n][0].empty(); ++n)
    for (std::size_t kind = 0; kind < 4; ++kind)
      fields.Set(LineName(kKinds[kind], static_cast<std::int32_t>(n), name), values[n][kind]);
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
