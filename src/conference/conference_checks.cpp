// The checks before a conference may be served: the payer's account, the called
// parties, the calling phone and the price of the payer's own leg, and whether a
// party may still be connected.
#include <string>

#include "base/format.h"
#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "frame/object_hold.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "ui/trim_text.h"

namespace roundup {

bool tConferenceMTF::CanExecute() {
  // The standard checks of a called place do not apply: the called parties are
  // checked only for being there.
  tObjectHold hold(this);
  auto refuse = [this](std::string text) {
    if (!IsWindowFilling()) SetLastMessage(text);
    return false;
  };
  if (GetTarState() == account_state::kNone) {
    if (GetLastMessage().empty()) return refuse(std::string("Бланк не авторизован!"_cp));
    return false;
  }
  if (TrimText(conf_phones_.Text()).empty())
    return refuse(std::string("Не задана ни одна из вызываемых сторон!"_cp));
  if (TrimText(GetLocPhones()).empty() && !GetCall('A')) {
    if (!hold.Alive()) return false;
    return refuse(std::string("Не введен телефон местного абонента!"_cp));
  }
  if (!hold.Alive()) return false;
  const std::string number_a = GetTarNumberA();
  if (!number_a.empty()) {
    // Party A's leg is priced together with the ordered services.
    const Money cost = QueryCost(GetOrderedDuration(), GetDialNumberA(), nullptr,
                                 tariff_leg::kPartyA, GetAllServices(), GetChannelA(),
                                 GetTarTime());
    if (!hold.Alive()) return false;
    if (cost < 0)
      return refuse(Format("Номер \"%s\". Не настроены параметры тарификации!"_cp, {number_a}));
  }
  if (GetCall('A')) return true;
  return hold.Alive() && CanConnectParty('A');
}

bool tConferenceMTF::CanConnectParty(char letter) {
  const PartyTariff* record = party_tariffs_.Find(letter);
  return record && record->Money == 0 && GetPartyTalkDuration(letter) <= 0;
}

}  // namespace roundup
