// The window's edits of a called party's services and notes. The party's leg is
// priced with the new list first: a change its running leg cannot pay for the
// seconds already talked is refused, and one the tariff server refuses for a
// party not yet talking is undone with the server's reason.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/comma_list.h"
#include "conference/conference_mtf.h"
#include "conference/party_letters.h"
#include "conference/party_services_text.h"
#include "frame/object_hold.h"
#include "services/blank_tar_service.h"
#include "services/tariff_errors.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// The same items, in any order.
bool SameItems(const std::string& a, const std::string& b) {
  std::vector<std::string> x = ReadCommaList(TrimText(a));
  std::vector<std::string> y = ReadCommaList(TrimText(b));
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y;
}

}  // namespace

void tConferenceMTF::SetPartyServices(std::int32_t index, const std::string& list) {
  ChangePartyList(index, list, false);
}

void tConferenceMTF::SetPartyNotes(std::int32_t index, const std::string& list) {
  ChangePartyList(index, list, true);
}

void tConferenceMTF::ChangePartyList(std::int32_t index, const std::string& list, bool notes) {
  if (index < 0 || index >= GetPartyCount()) return;
  const std::string name =
      notes ? ConfPhoneList::NotesName(index) : ConfPhoneList::ServicesName(index);
  const std::string old = conf_phones_.Get(name);
  if (SameItems(old, list)) return;
  tObjectHold hold(this);
  const char letter = IndexLetter(index + 1);
  const std::string old_text = GetPartyServicesText(letter);
  const std::string text = notes ? PartyServicesText(list, GetPartyServices(index))
                                 : PartyServicesText(GetPartyNotes(index), list);
  PartyTariff* record = party_tariffs_.Find(letter);
  const std::shared_ptr<tBlankTarService> service = record ? record->Service : nullptr;
  if (service && service->IsRunning()) {
    const bool priced = service->Recalculate(record->Duration, false, text, 0, false);
    // A recalculation the server refused says nothing about what the new list
    // allows: the change is refused like one that cannot be paid for.
    if (!priced || service->AllowedSeconds() < record->Duration) {
      service->Recalculate(record->Duration, false, old_text, 0, false);
    } else {
      conf_phones_.Set(name, list);
    }
  } else {
    conf_phones_.Set(name, list);
    std::int32_t error = 0;
    const std::int32_t allowed = GetPartyMaxDuration(&error, letter);
    if (allowed == 0 && error != 0) {
      conf_phones_.Set(name, old);
      const std::string reason = TariffErrorText(GetTarGroup(), error);
      if (!reason.empty()) {
        last_message_ = reason;
        ShowMessage(reason);
      }
    }
  }
  if (hold.Alive()) RefreshWindow();
}

}  // namespace roundup
