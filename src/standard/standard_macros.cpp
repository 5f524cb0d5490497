// The standard blank's texts about an order: the print macros and their
// descriptions, the row of a stored blank in the host's list, the short texts
// about the blank kind and each party, and the two number texts the host reads
// as properties.
#include <cstring>
#include <memory>
#include <optional>

#include "base/comma_list.h"
#include "base/date_format.h"
#include "base/format.h"
#include "base/record_view.h"
#include "base/win1251.h"
#include "blank/typed_value.h"
#include "frame/blank_class.h"
#include "frame/object_hold.h"
#include "frame/rmt_call.h"
#include "standard/custom_mtf5.h"
#include "ui/order_categories.h"

namespace roundup {
namespace {

// Dial address entry fields read here: the number to dial and the short
// description, each one length byte and its characters.
constexpr std::size_t kEntryNumber = 12;
constexpr std::size_t kEntryNumberWidth = 32;
constexpr std::size_t kEntryShort = 198;
constexpr std::size_t kEntryShortWidth = 50;

std::string CountedText(DialAddressEntry entry, std::size_t offset, std::size_t width) {
  return RecordView(entry.data(), entry.size()).CountedText(offset, width);
}

// A format the template got wrong gives no text rather than the format itself.
std::string Apply(const std::string& format, std::initializer_list<FormatArg> args) {
  return TryFormat(format, args).value_or(std::string());
}

// Returns a reference to one of its two arguments, so the result is good only while both still
// live. The calls here pass it straight on inside the same expression.
const std::string& Or(const std::string& format, const std::string& fallback) {
  return format.empty() ? fallback : format;
}

// Minutes are not folded into hours: 125 seconds split into 2 and 5 and read 2:05, while 3725
// seconds split into 62 and 5.
std::string MinSec(std::int32_t seconds) {
  return Format("%d:%2.2d", {seconds / 60, seconds % 60});
}

bool IsClosedState(std::int32_t state) {
  return state == blank_state::kArchived || state == blank_state::kAnnulled;
}

}  // namespace

// The name is matched in upper case and without a leading "%". Each branch fills text and the
// typed area together, and a name with no branch here goes on to tRMTBlank with its original
// spelling.
void tCustomMTF5::GetMacroValue(std::int32_t form_id, const std::string& macro,
                                std::string& text, TypedValueArea* area,
                                const std::string& format) {
  static const std::string kText = "%s";
  static const std::string kMoneyFormat = "%m %s";
  // The quoted pieces must pass through the date step untouched, so that their % codes are still
  // there for the second step, which fills in minutes and seconds.
  static const std::string kTalkInfo(
      "\"Разговор %4d:%2.2dс. \"DD\".\"MM\".\"YYYY HH\":\"NN"_cp);
  const std::string name = UpperCase(macro);
  text.clear();
  // The default format shows just the first argument. The further ones are there for a template
  // format that asks for them. A bad format leaves the text empty, and the area receives that
  // empty text too.
  auto text_macro = [&](std::initializer_list<FormatArg> args) {
    text = Apply(Or(format, kText), args);
    TypedText(area, text);
  };

  if (name == "DESTPLACE") {
    text_macro({GetDestPlace(), GetDestCode()});
  } else if (name == "DESTCODE") {
    text_macro({GetDestCode(), GetDestPlace()});
  } else if (name == "DESTPHONES") {
    text_macro({GetDestPhones()});
  } else if (name == "DESTNAME") {
    text_macro({GetDestName()});
  } else if (name == "DESTADDRESS") {
    text_macro({GetDestAddress()});
  } else if (name == "INPUTZONE") {
    text_macro({GetZoneName(), GetZoneId()});
  } else if (name == "CNCTTOPHONES") {
    text_macro({GetLocPhones()});
  } else if (name == "CNCTTONAME") {
    text_macro({GetLocName()});
  } else if (name == "SERVICES") {
    text_macro({GetServices()});
  } else if (name == "SERVNOTES") {
    text_macro({GetServNotes()});
  } else if (name == "MESSAGE") {
    // The message is taken as it stands; the template's format has no effect on it.
    text = GetMessage();
    TypedText(area, text);
  } else if (name == "SHORTTALKINFO") {
    const std::int32_t seconds = GetTalkDuration();
    // A talk shorter than one second leaves the text empty, yet the area is still written below.
    if (seconds >= 1) {
      // The format is a date-time pattern first; what it leaves is a format of
      // the minutes and seconds.
      const std::string pattern = FormatDateTime(Or(format, kTalkInfo), GetTalkStart());
      text = Apply(pattern, {seconds / 60, seconds % 60});
    }
    TypedText(area, text);
  } else if (name == "ALLSUMM") {
    const Money sum = GetOrderSum();
    // A negative sum means there is no amount to show, and both outputs stay empty. A sum of 0 is
    // shown.
    if (sum >= 0) {
      text = Apply(Or(format, kMoneyFormat),
                   {FormatArg::Money(sum), GetCurrencyName(), GetCurrencyCode()});
      // The area gets the amount itself here, not the formatted text that the other branches
      // store.
      TypedMoney(area, sum);
    } else {
      TypedText(area, std::string());
    }
  } else if (name == "ACCOUNTCURR") {
    text_macro({GetCurrencyName(), GetCurrencyCode()});
  } else {
    tRMTBlank::GetMacroValue(form_id, macro, text, area, format);
  }
}

// The entries of tRMTBlank come first, then these, one per line with no line break after the last.
// A macro added to GetMacroValue needs its entry here to be listed.
std::string tCustomMTF5::ClassGetMacroList(std::int32_t form_id) {
  static const std::pair<const char*, std::string_view> kMacros[] = {
      {"DESTPLACE", "Название вызываемого пункта"_cp},
      {"DESTCODE", "Код вызываемого пункта"_cp},
      {"DESTPHONES", "Телефоны в вызываемом пункте"_cp},
      {"DESTNAME", "Фамилия вызываемого абонента"_cp},
      {"DESTADDRESS", "Адрес вызываемого абонента"_cp},
      {"INPUTZONE", "Название входной зоны"_cp},
      {"CNCTTOPHONES", "Телефоны вызывающего абонента"_cp},
      {"CNCTTONAME", "Фамилия вызывающего абонента"_cp},
      {"ZAKDUR", "Заказанная продолжительность разговора (сек.)"_cp},
      {"SERVICES", "Список заказанных услуг"_cp},
      {"SERVNOTES", "Список выставленных служебных отметок"_cp},
      {"MESSAGE", "Текстовое сообщение"_cp},
      {"SHORTTALKINFO", "Краткая информация о состоявшемся разговоре"_cp},
      {"ALLSUMM", "Стоимость заказа"_cp},
      {"ACCOUNTCURR", "Наименование валюты лицевого счета"_cp},
  };
  std::string list = tRMTBlank::ClassGetMacroList(form_id);
  for (const auto& [name, description] : kMacros) {
    if (!list.empty()) list += "\r\n";
    // The name with its "%" takes 15 places.
    std::string head = std::string("%") + name;
    // "%DESTCODE" has 9 characters and gets 6 spaces. The max keeps a longer name from being cut,
    // though its description would then follow without a gap.
    head.resize(std::max<std::size_t>(head.size(), 15), ' ');
    list += head;
    list += description;
  }
  return list;
}

// Loads the stored text into a temporary blank of the given class and builds the row from its
// getters. Missing data, a class of another family or an exception gives an empty row.
std::string tCustomMTF5::DescribeStoredWith(const BlankClassRef& blank_class, const char* data,
                                            std::int32_t length) {
  if (!data || length <= 0) return {};
  try {
    std::unique_ptr<tRMTBlank> blank(blank_class.Create(0, 0, -1, -1));
    auto* stored = dynamic_cast<tCustomMTF5*>(blank.get());
    if (!stored) return {};
    // The data need not end in a zero byte: reading stops at the first one or at length, whichever
    // comes first.
    stored->LoadFields(std::string(data, strnlen(data, static_cast<std::size_t>(length))));

    const bool closed = IsClosedState(stored->GetState());
    std::string a = stored->GetNumberA();
    // A closed order shows the number kept from the call. An open one, or a closed one without it,
    // shows the first ordered phone.
    if (!closed || a.empty()) a = CommaItem(stored->GetLocPhones(), 0);

    const std::string number_b = stored->GetNumberB();
    const std::string place = stored->GetDestPlace();
    std::string b;
    if (closed && !number_b.empty()) {
      b = number_b;
      const std::string code = stored->GetDestCode();
      // With prefix "8", code "495" and number "84951234567" the row shows the place and
      // "(1234567)". The prefix is read now, so if it differs from the one in the stored number,
      // the whole number is shown without the place.
      const std::string head = code.empty() ? std::string() : stored->TrunkPrefix() + code;
      if (!head.empty() && number_b.compare(0, head.size(), head) == 0)
        b = Format("%s (%s)", {place, number_b.substr(head.size())});
    } else {
      b = Format("%s (%s)", {place, CommaItem(stored->GetDestPhones(), 0)});
    }

    const std::string row = Format("%-8s -> %s", {a, b});
    const std::string kind = blank_class.GetKindName();
    const std::int32_t category = stored->GetCategory();
    // The category comes from stored data, so its range is checked before the name is looked up.
    // Category 0 or one out of range falls through to the prior service.
    if (category > 0 && category < static_cast<std::int32_t>(OrderCategories().size()))
      return Format("%-40s |%s-%s", {row, kind, OrderCategoryName(category)});
    if (!stored->PriorService().empty())
      return Format("%-40s |%s-%s", {row, kind, stored->PriorService()});
    return Format("%-40s |%s", {row, kind});
  } catch (...) {
    return {};
  }
}

std::string tCustomMTF5::GetKindText(std::int32_t kind) {
  // Kind 1 follows the same order as the stored row: category first, then prior service. The name
  // stays empty if FindPriorService sets none.
  if (kind != 1) return tRMTBlank::GetKindText(kind);
  const std::int32_t category = GetCategory();
  if (category > 0 && category < static_cast<std::int32_t>(OrderCategories().size()))
    return OrderCategoryName(category);
  std::int32_t priority = 0, flags = 0;
  std::string name;
  FindPriorService(GetAllServices(), priority, name, flags);
  return name;
}

std::string tCustomMTF5::GetPartyText(char letter, std::int32_t kind) {
  // The kind is checked before the letter, so a wrong kind gives three zero characters even for an
  // unknown letter, which otherwise gives an empty text.
  if (kind < 0 || kind > 2) return std::string(3, '\0');
  if (letter != 'A' && letter != 'B') return {};
  if (kind == 2) return letter == 'A' ? GetLocName() : GetDestName();
  if (kind == 0) {
    if (letter == 'B') {
      const std::string code = GetDestCode();
      return (code.empty() ? std::string() : "(" + code + ") ") + GetDestPlace();
    }
    if (!GetCall('A')) return {};
    std::string text;
    // With 300 seconds ordered and 125 possible the text is "5:00/2:05". Without an ordered time
    // only the second part appears; an unknown or unlimited longest talk leaves that part out.
    if (const std::int32_t ordered = GetOrderedDuration(); ordered > 0)
      text = MinSec(ordered) + "/";
    if (const std::int32_t longest = GetMaxDuration(); longest >= 0 && longest < kUnlimitedSeconds)
      text += MinSec(longest);
    return text;
  }
  tRMTCall* call = GetCall(letter);
  if (!call) return {};
  tObjectHold call_hold(call);
  const DialAddressEntry* cached = call->GetDialAddress();
  if (!cached) return {};
  // The entry is copied before GetHostNumberA is asked, because the number may be taken from it
  // after the call has gone.
  const DialAddressEntry entry = *cached;
  if (letter == 'B') return CountedText(entry, kEntryShort, kEntryShortWidth);
  std::string number = GetHostNumberA();
  // The host's number counts only for a live incoming call; otherwise the dialled number from the
  // entry is used.
  if (number.empty() || !call_hold.Alive() || call->GetIncoming() == 0)
    number = CountedText(entry, kEntryNumber, kEntryNumberWidth);
  return number;
}

// Without a kept number the text is built from the order: code "495" and phone "1234567" give
// "84951234567" with prefix "8". With no phones it is empty, not the prefix and code alone.
std::string tCustomMTF5::GetNumberTextB() {
  if (!GetNumberB().empty()) return GetNumberB();
  const std::string first = CommaItem(GetDestPhones(), 0);
  if (GetDestPhones().empty()) return {};
  return GetDestCode().empty() ? first : TrunkPrefix() + GetDestCode() + first;
}

std::string tCustomMTF5::GetNumberTextA() {
  if (!GetNumberA().empty()) return GetNumberA();
  return CommaItem(GetLocPhones(), 0);
}

}  // namespace roundup
