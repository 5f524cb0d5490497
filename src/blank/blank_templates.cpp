// The print side of a blank: its print form, the description list of its
// macros and its default template.
#include <cstring>
#include <string>

#include "base/date_format.h"
#include "base/format.h"
#include "base/win1251.h"
#include "blank/blank_history.h"
#include "blank/rmt_blank.h"
#include "blank/typed_value.h"
#include "platform/clock.h"

namespace roundup {

// On entry `count` is the room in `ids`, on return the number of forms, which is 1. With null
// `ids` or a `count` below 1 nothing is written and the answer is false, yet `count` still becomes
// 1, so a caller can ask for the size first.
bool tRMTBlank::ClassGetPrintForms(std::int32_t* ids, std::int32_t& count,
                                   std::int32_t kind_code) {
  const bool room = ids != nullptr && count >= 1;
  if (room) ids[0] = PrintFormId(kind_code);
  count = 1;
  return room;
}

std::string tRMTBlank::ClassGetMacroList(std::int32_t) {
  // Built on the first call and copied out from then on. The names carry a leading % here, while
  // GetMacroValue compares them without it.
  static const std::string kList = std::string(
      "%NORDER      Номер заказа\r\n"
      "%PAYMTYPE    Тип бланка\r\n"
      "%NOW         Текущие дата и время\r\n"
      "%ORDERTIME   Время создания бланка\r\n"
      "%PROCTIME    Заказанное время разговора\r\n"
      "%CLOSETIME   Время закрытия бланка\r\n"
      "%STATUS      Статус заказа\r\n"
      "%CUROPER     ID оператора, работающего с бланком\r\n"
      "%FIRSTOPER   ID оператора, создавшего бланк\r\n"
      "%LASTOPER    ID последнего оператора, работавшего с бланком\r\n"
      "%HISTORY     История исполнения заказа"_cp);
  return kList;
}

std::string tRMTBlank::GetDefaultTemplate() {
  return std::string(
      "  Заказ № {\\Norder   }  от {\\OrderTime,\"DD.MM.YYYY HH:NN\"}\r\n"
      "\r\n"
      "  История: \r\n"
      "          {\\History                                      }"_cp);
}

}  // namespace roundup

namespace roundup {
namespace {

// Answers a reference to one of its arguments, so neither may be a temporary that ends before the
// result is used.
const std::string& Or(const std::string& format, const std::string& fallback) {
  return format.empty() ? fallback : format;
}

}  // namespace

void WriteTypedText(TypedValueArea* area, const std::string& text) { TypedText(area, text); }

// Most macros give two results: `text`, shaped by `format` or a default, and the bare value in
// `area`. HISTORY fills `text` alone, and an unknown name leaves `text` empty and `area` as it
// was. GetMacroText passes a null `area`.
void tRMTBlank::GetMacroValue(std::int32_t, const std::string& macro, std::string& text,
                              TypedValueArea* area, const std::string& format) {
  static const std::string kInteger = "%d";
  static const std::string kText = "%s";
  static const std::string kDateTime = "DD.MM.YYYY HH:NN";
  const std::string name = UpperCase(macro);
  text.clear();

  // A time of 0 or less means not set: `text` stays empty from the clear above and the area gets
  // an empty text instead of a date.
  auto time_macro = [&](DateTime value) {
    if (value > 0) {
      text = FormatDateTime(Or(format, kDateTime), value);
      TypedDateTime(area, value);
    } else {
      TypedText(area, std::string());
    }
  };
  // Operator 0 is a valid id; a negative one, such as the -1 used when the host gives none, comes
  // out as empty text.
  auto operator_macro = [&](std::int32_t id) {
    if (id >= 0) {
      text = Format(Or(format, kInteger), {id});
      TypedInteger(area, id);
    } else {
      TypedText(area, std::string());
    }
  };

  if (name == "NORDER") {
    std::int32_t number = GetOrderNumber();
    text = Format(Or(format, kInteger), {number});
    TypedInteger(area, number);
  } else if (name == "PAYMTYPE") {
    std::string kind_name = ClassRef().GetKindName();
    text = Format(Or(format, kText), {kind_name});
    TypedText(area, kind_name);
  } else if (name == "NOW") {
    DateTime now = platform::Now();
    text = FormatDateTime(Or(format, kDateTime), now);
    TypedDateTime(area, now);
  } else if (name == "ORDERTIME") {
    time_macro(GetOrderTime());
  } else if (name == "PROCTIME") {
    time_macro(GetOrderedTime());
  } else if (name == "CLOSETIME") {
    time_macro(GetCloseTime());
  } else if (name == "ZAKDUR") {
    std::int32_t s = GetOrderedDuration();
    if (s >= 0) {
      // A format can pick from total seconds, hours, minutes and seconds: 3725 passes 3725, 1, 2
      // and 5. The default shows the total.
      text = Format(Or(format, kInteger), {s, s / 3600, (s % 3600) / 60, s % 60});
      TypedInteger(area, s);
    } else {
      TypedText(area, std::string());
    }
  } else if (name == "STATUS") {
    text = StateText(GetState());
    TypedText(area, text);
  } else if (name == "CUROPER") {
    operator_macro(GetCurrentOperator());
  } else if (name == "FIRSTOPER") {
    operator_macro(GetFirstOperator());
  } else if (name == "LASTOPER") {
    operator_macro(GetLastOperator());
  } else if (name == "HISTORY") {
    text = RenderHistoryMacro(*history_);
  }
}

void GetMacroText(std::int32_t form_id, tRMTBlank* blank, const std::string& macro,
                  std::int32_t* length, char* text, const std::string& format) {
  if (!blank) return;
  std::string value;
  blank->GetMacroValue(form_id, UpperCase(macro), value, nullptr, format);
  // Strictly less, to leave a place for the closing zero: 10 characters need a `*length` of 11,
  // and with 10 nothing is copied.
  if (text && length && static_cast<std::int64_t>(value.size()) < *length) {
    std::memcpy(text, value.data(), value.size());
    text[value.size()] = 0;
  }
  // Set whether or not the text was copied, without the closing zero, so a caller that came with
  // too little room can try again.
  if (length) *length = static_cast<std::int32_t>(value.size());
}

}  // namespace roundup
