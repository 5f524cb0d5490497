// The conference's information panel: its built-in template and the macros of
// the payer's account and address as the credit session received them.
#include <string>

#include "base/format.h"
#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "services/credit_tar_session.h"
#include "standard/info_templates.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// Puts one value into the macro's format. An empty format stands for "%s", and a format that
// TryFormat rejects gives an empty text.
std::string Apply(const std::string& format, const std::string& value) {
  return TryFormat(format.empty() ? std::string_view("%s") : std::string_view(format), {value})
      .value_or(std::string());
}

}  // namespace

// The names after the percent signs come back through GetInfoMacro, which ignores their case. It
// answers the group, ID, holder, info and GTS names itself and leaves status, type, sum and
// currency to the base class.
std::string tConferenceMTF::DefaultInfoTemplate() {
  return std::string(kInfoPanelBodyTag) + std::string(
      "<font face=\"serif,tahoma,helvetica,times\">%Account_Status "
      "Тип:%Account_Type На счете:%Account_Summ(%Account_Currency[]) <br>Счет №: "
      "%Account_ID Группа:%Account_Group<br>%Account_Info<br>Владелец: %Account_FIO "
      "<br>%GTS_City, %GTS_Street д.%GTS_House кв.%GTS_Flat <br>%GTS_Info "
      "<br></font></body>"_cp);
}

std::string tConferenceMTF::GetInfoMacro(const std::string& name, const std::string& format) {
  const std::string macro = UpperCase(name);
  // This macro needs no credit session: it looks the trimmed payer's phone up in the cache and
  // ignores the caller's format. An unknown phone gives three question marks; a known one gives
  // its text or, if that is blank, the question marks with its value in brackets.
  if (macro == "ANUMBER_STATUS") {
    const PhoneInfoCache* cache = PhoneInfos();
    const PhoneInfo* info = cache ? cache->Find(std::string(TrimText(cli_phone_))) : nullptr;
    if (!info) return "??" "?";
    if (!TrimText(info->text).empty()) return Format("%s", {info->text});
    return Format("??" "? (%d)", {info->value});
  }
  tCreditBlankTarSession* session = CreditSession();
  // The reader runs only when a session exists. Without one an empty value still goes through the
  // format, so any fixed words in the format stay visible.
  auto from_session = [&](auto read) -> std::string {
    return session ? Apply(format, read(*session)) : Apply(format, std::string());
  };
  using S = tCreditBlankTarSession;
  if (macro == "ACCOUNT_GROUP") return from_session([](S& s) { return s.GetGroupName(); });
  if (macro == "ACCOUNT_ID") return from_session([](S& s) { return s.AccountId(); });
  if (macro == "ACCOUNT_FIO") return from_session([](S& s) { return s.HolderName(); });
  if (macro == "ACCOUNT_INFO") return from_session([](S& s) { return s.AccountInfo(); });
  if (macro == "GTS_CITY") return from_session([](S& s) { return s.InstallPlace().City; });
  if (macro == "GTS_STREET") return from_session([](S& s) { return s.InstallPlace().Street; });
  if (macro == "GTS_HOUSE") return from_session([](S& s) { return s.InstallPlace().House; });
  if (macro == "GTS_FLAT") return from_session([](S& s) { return s.InstallPlace().Flat; });
  if (macro == "GTS_INFO") return from_session([](S& s) { return s.InstallPlace().PlaceInfo; });
  // The base class receives the name as it was written, not the upper-case copy.
  return tCustomMTF5::GetInfoMacro(name, format);
}

}  // namespace roundup
