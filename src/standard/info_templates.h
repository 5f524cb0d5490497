// The information panel templates compiled into the module, found as the
// module's resources would be: by a resource name made from the template
// file's name ("mp_Roundup_nfo") and a screen-width suffix ("_800", "_1024",
// "_1280"). Used by the standard blank's template loading.
#pragma once

#include <string>
#include <string_view>

namespace roundup {

// The template of that name and suffix; empty when the module holds none.
std::string CompiledInfoTemplate(std::string_view resource_name, std::string_view suffix);

}  // namespace roundup
