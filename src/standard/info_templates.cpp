#include "standard/info_templates.h"

#include "base/format.h"
#include "base/win1251.h"

namespace roundup {
namespace {

// The module's panel, in the conference's macros; the widths differ only in the
// sizes of the two fonts (the text, then the headline).
std::string ModuleTemplate(int text_px, int head_px) {
  return Format(
      "<body scroll=\"no\" color=\"#000\" bgcolor=\"#FFFFC0\"  topmargin=\"3\" leftmargin=\"5\" "
      "rightmargin=\"0\" bottommargin=\"0\"><font face=\"serif,tahoma,helvetica,times\" "
      "style=\"font-size:%dpx\"><span style=\"font-size:%dpx\"><b>%%Account_Status</b></span> "
      "Тип:<b>%%Account_Type</b> На счете:<b><i>%%Account_Summ</i></b>(%%Account_Currency[]) "
      "<br>Счет №: %%Account_ID Группа:%%Account_Group<br>%%Account_Info<br>Владелец: "
      "%%Account_FIO <br>%%GTS_City, %%GTS_Street д.%%GTS_House кв.%%GTS_Flat <br>%%GTS_Info "
      "<br></font></body>"_cp,
      {text_px, head_px});
}

}  // namespace

std::string CompiledInfoTemplate(std::string_view resource_name, std::string_view suffix) {
  if (!SameTextIgnoringCase(resource_name, "mp_Roundup_nfo")) return {};
  if (suffix == "_800") return ModuleTemplate(13, 14);
  if (suffix == "_1024") return ModuleTemplate(15, 16);
  if (suffix == "_1280") return ModuleTemplate(16, 17);
  return {};
}

}  // namespace roundup
