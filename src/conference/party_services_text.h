// The services text of a called party's leg: its service notes followed by its
// services, read and written as one comma list. Used by the conference blank's
// legs and by the edits of a party's lists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/comma_list.h"
#include "ui/trim_text.h"

namespace roundup {

inline std::string PartyServicesText(const std::string& notes, const std::string& services) {
  std::vector<std::string> items = ReadCommaList(TrimText(notes));
  for (std::string& item : ReadCommaList(TrimText(services))) items.push_back(std::move(item));
  return WriteCommaList(items);
}

}  // namespace roundup
