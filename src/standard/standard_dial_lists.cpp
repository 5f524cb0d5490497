// The standard blank's dial address lists: party A's calling phones, and party
// B's called phones (with the trunk prefix and code where the number needs
// them) followed by the special numbers of the called code.
#include <cctype>
#include <string>

#include "base/comma_list.h"
#include "frame/dial_address_entry.h"
#include "frame/dial_address_list.h"
#include "frame/rmt_call.h"
#include "services/host_requests.h"
#include "standard/custom_mtf5.h"

namespace roundup {

// Builds the numbers to dial for a party anew at each call, on the list supplied by the base, so
// entries read from an earlier call do not survive the next one. Phones are read up to the first
// empty item, so phone[0] is there to test. For B, an incoming A call lends its two dial values to
// every entry. With code "495", phone "1234567" is dialled as trunk prefix, "495", "1234567", but
// described as typed. Special numbers follow undecorated, counted from 1 within each list, so a
// list's second label ends in "2) ".
tRMTDialAddressList* tCustomMTF5::GetDialAddressList(char letter) {
  tRMTDialAddressList* list = tRMTBlank::GetDialAddressList(letter);
  list->Clear();
  if (letter == 'A') {
    for (const std::string& phone : CommaItemsToFirstEmpty(GetLocPhones())) {
      DialEntryFields f;
      f.number = f.description = f.short_description = phone;
      f.name = GetLocName();
      list->Add(MakeDialEntry(f));
    }
  } else if (letter == 'B') {
    DialEntryFields base;
    tRMTCall* call_a = GetCall('A');
    if (IsIncomingCall(call_a)) {
      base.value1 = call_a->GetDialValue1();
      base.value2 = call_a->GetDialValue2();
    }
    base.place = GetDestPlace();
    base.name = GetDestName();
    const std::string code = GetDestCode();
    const std::string phones = GetDestPhones();
    for (const std::string& phone : CommaItemsToFirstEmpty(phones)) {
      DialEntryFields f = base;
      f.number = f.description = f.short_description = phone;
      if (!code.empty() &&
          (CheckNumber(phone) < 0 || std::isdigit(static_cast<unsigned char>(phone[0]))))
        f.number = TrunkPrefix() + code + phone;
      list->Add(MakeDialEntry(f));
    }
    const SpecialNumberLists& specials = SpecialNumbers();
    for (std::size_t l = 0; l < kSpecialListCount; ++l) {
      int count = 0;
      for (const std::string& number : CommaItemsToFirstEmpty(specials[l])) {
        const std::string label = SpecialNumberLabels()[l] + std::to_string(++count) + ") ";
        DialEntryFields f = base;
        f.number = number;
        f.special = true;
        f.description = label + number;
        f.short_description = label + phones;
        list->Add(MakeDialEntry(f));
      }
    }
  }
  return list;
}

}  // namespace roundup
