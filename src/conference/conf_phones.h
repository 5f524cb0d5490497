// The called parties of a conference as the blank keeps them: name=value lines
// "p", "i", "n" and "s" followed by the party's index (phone, description,
// service notes, services). A party exists while its phone is not empty; counting
// stops at the first index without one. Owned by the conference blank and edited
// through it by its window. Host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/key_value_lines.h"

namespace roundup {

// One called party handed around whole.
struct TConfPhoneB {
  std::string Phone;
  std::string Info;
  std::string Notes;
  std::string Services;
  bool operator==(const TConfPhoneB&) const = default;
};

class ConfPhoneList {
 public:
  // The line names of party `index`: the kind's letter, then the index.
  static constexpr char kPhone = 'p', kInfo = 'i', kNotes = 'n', kServices = 's';
  static constexpr char kKinds[] = {kPhone, kInfo, kNotes, kServices};
  // Written into `buffer`, without a string of its own.
  static std::string_view LineName(char kind, std::int32_t index, char (&buffer)[16]);
  static std::string PhoneName(std::int32_t index) { return Name(kPhone, index); }
  static std::string InfoName(std::int32_t index) { return Name(kInfo, index); }
  static std::string NotesName(std::int32_t index) { return Name(kNotes, index); }
  static std::string ServicesName(std::int32_t index) { return Name(kServices, index); }

  // A missing line reads empty; an empty value removes its line.
  std::string Get(std::string_view name) const { return lines_.Get(name); }
  // A view into the list: good until the list is next changed.
  std::string_view GetView(std::string_view name) const { return lines_.GetView(name); }
  void Set(std::string_view name, std::string_view value) { lines_.Set(name, value); }
  void Clear() { lines_ = KeyValueLines(); }
  bool Empty() const { return lines_.Count() == 0; }
  std::string Text() const { return lines_.Text(); }

  // The first index whose phone is empty.
  std::int32_t Count() const;
  // All four empty for a party that does not exist (or an index below 0).
  TConfPhoneB Party(std::int32_t index) const;
  void SetParty(std::int32_t index, const TConfPhoneB& party);
  // The phones of all parties in order, each as it stands, joined by ",".
  std::string AllPhones() const;
  // Sets the four lines of every party in `fields`, in order, stopping at the
  // first index without a phone: what Get answers for each name, found in one
  // pass over the list.
  void WriteTo(KeyValueLines& fields) const;

 private:
  static std::string Name(char kind, std::int32_t index) {
    char buffer[16];
    return std::string(LineName(kind, index, buffer));
  }

  KeyValueLines lines_;
};

}  // namespace roundup
