// The print side of a blank: its print form, the description list of its
// macros and its default template.
#include <string>

#include "base/win1251.h"
#include "blank/rmt_blank.h"

namespace roundup {

bool tRMTBlank::ClassGetPrintForms(std::int32_t* ids, std::int32_t& count,
                                   std::int32_t kind_code) {
  const bool room = ids != nullptr && count >= 1;
  if (room) ids[0] = PrintFormId(kind_code);
  count = 1;
  return room;
}

std::string tRMTBlank::ClassGetMacroList(std::int32_t) {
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
