// The dial addresses a conference offers the host for each party: the payer's
// calling phones for A, and for every other letter the numbers of its party's
// phone field, with the trunk prefix and code where the number needs them.
#include <cctype>
#include <string>

#include "base/comma_list.h"
#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "frame/dial_address_entry.h"
#include "frame/dial_address_list.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "services/host_requests.h"

namespace roundup {

tRMTDialAddressList* tConferenceMTF::GetDialAddressList(char letter) {
  tRMTDialAddressList* list = tRMTBlank::GetDialAddressList(letter);
  list->Clear();
  tObjectHold hold(this);
  if (letter == 'A') {
    const std::string name = GetLocName();
    for (const std::string& phone : CommaItemsToFirstEmpty(GetLocPhones())) {
      DialEntryFields f;
      f.number = f.description = f.short_description = phone;
      f.place = "A";
      f.name = name;
      list->Add(MakeDialEntry(f));
    }
    return list;
  }
  const TConfPhoneB party = GetPartyByLetter(letter);
  if (party.Phone.empty()) return list;
  DialEntryFields base;
  tRMTCall* call_a = GetCall('A');
  tObjectHold a_hold(call_a);
  if (IsIncomingCall(call_a)) {
    base.value1 = call_a->GetDialValue1();
    base.value2 = call_a->GetDialValue2();
  }
  base.place = std::string(1, letter);
  base.short_description = party.Phone;
  base.name = party.Info;
  const std::string code = GetDestCode();
  for (const std::string& phone : CommaItemsToFirstEmpty(party.Phone)) {
    if (!hold.Alive()) break;
    DialEntryFields f = base;
    f.number = f.description = phone;
    if (!code.empty() &&
        (CheckNumber(phone) < 0 || std::isdigit(static_cast<unsigned char>(phone[0]))))
      f.number = TrunkPrefix() + code + phone;
    if (!f.number.empty()) list->Add(MakeDialEntry(f));
  }
  return list;
}

}  // namespace roundup
