// The standard blank's side of its order window (fm_custom_mtf5): what the
// window writes into the blank without going through the setters.
#include "standard/custom_mtf5.h"

namespace roundup {

void tCustomMTF5::StoreWindowLists(const std::string& dest_phones, const std::string& loc_phones,
                                   const std::string& serv_notes, const std::string& services) {
  dest_phones_ = dest_phones;
  loc_phones_ = loc_phones;
  serv_notes_ = serv_notes;
  services_ = services;
}

void tCustomMTF5::TakeCodeAnswer(const CodeAnswer& answer) {
  special_numbers_ = answer.special_numbers;
  code_attribute_ = answer.attribute;
  special_numbers_stale_ = false;
}

}  // namespace roundup
