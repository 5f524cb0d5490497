// What the host's print engine gets from a conference: the template file
// "Conference.fmt", the payer's macros CLIPHONE and CLIPSW on the conference's
// form, and their line in the macro list.
#include <stdexcept>
#include <string>

#include "base/format.h"
#include "base/win1251.h"
#include "conference/conference_mtf.h"
#include "platform/file_system.h"

namespace roundup {
namespace {

constexpr const char* kTemplateFile = "Conference.fmt";

std::int32_t ConferenceFormId() { return tRMTBlank::PrintFormId(tConferenceMTF::kKindCode); }

}  // namespace

std::string tConferenceMTF::GetDefaultTemplate() {
  // Read from the host's current folder, where the workstation keeps its forms.
  std::optional<std::string> text = platform::ReadWholeFile(kTemplateFile);
  if (!text) throw std::runtime_error("the print template Conference.fmt cannot be read");
  return *text;
}

void tConferenceMTF::GetMacroValue(std::int32_t form_id, const std::string& macro,
                                   std::string& text, TypedValueArea* area,
                                   const std::string& format) {
  text.clear();
  if (form_id != ConferenceFormId()) return;
  const std::string name = UpperCase(macro);
  if (name == "CLIPHONE" || name == "CLIPSW") {
    const std::string value = name == "CLIPHONE" ? GetCliPhone() : GetCliPhoneSw();
    text = Format(format.empty() ? std::string_view("%s") : std::string_view(format), {value});
    WriteTypedText(area, text);
    return;
  }
  tCustomMTF5::GetMacroValue(form_id, name, text, area, format);
}

std::string tConferenceMTF::ClassGetMacroList(std::int32_t form_id) {
  std::string list = tCustomMTF5::ClassGetMacroList(form_id);
  if (form_id != ConferenceFormId()) return list;
  if (!list.empty()) list += "\r\n";
  list += "%CLIPHONE      Телефон оплачивающего абонента"_cp;
  return list;
}

}  // namespace roundup
