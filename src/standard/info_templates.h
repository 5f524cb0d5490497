// The information panel templates compiled into the module, found as the
// module's resources would be: by a resource name made from the template
// file's name ("mp_Roundup_nfo") and a screen-width suffix ("_800", "_1024",
// "_1280"). Used by the standard blank's template loading.
#pragma once

#include <string>
#include <string_view>

namespace roundup {

// The opening tag of the built-in default templates: the panel's colours,
// margins and hidden scroll bars.
inline constexpr std::string_view kInfoPanelBodyTag =
    "<body scroll=\"no\" color=\"#000\" bgcolor=\"#FFFFC0\" "
    "style=\"scrollbar-3dlight-color:#FFFFC0;scrollbar-arrow-color:#FFFFC0;"
    "scrollbar-base-color:#FFFFC0;scrollbar-darkshadow-color:#FFFFC0;"
    "scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;"
    "scrollbar-shadow-color:#FFFFC0;\"  topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" "
    "bottommargin=\"0\">";

// The template of that name and suffix; empty when the module holds none.
std::string CompiledInfoTemplate(std::string_view resource_name, std::string_view suffix);

}  // namespace roundup
