/*
 * Stores macro texts as a list of pairs searched from the front, which keeps their order when the
 * list is written out as lines and read back.
 */
#include "standard/info_values.h"

#include "base/win1251.h"

namespace roundup {

void InfoValueList::Set(std::string_view name, std::string_view value) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (!SameTextIgnoringCase(it->first, name)) continue;
    // The function returns right after this change, so the iterator that erasing invalidates is
    // not used again.
    if (value.empty())
      entries_.erase(it);
    else
      it->second = std::string(value);
    return;
  }
  if (!value.empty()) entries_.emplace_back(std::string(name), std::string(value));
}

std::string InfoValueList::Get(std::string_view name) const {
  for (const auto& [n, v] : entries_)
    if (SameTextIgnoringCase(n, name)) return v;
  return {};
}

void InfoValueList::AddLine(std::string_view line) {
  // Splits at the first "=" only: "A=b=c" gives name "A" and text "b=c".
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos)
    entries_.emplace_back(std::string(line), std::string());
  else
    entries_.emplace_back(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
}

std::vector<std::string> InfoValueList::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const auto& [n, v] : entries_) lines.push_back(n + "=" + v);
  return lines;
}

}  // namespace roundup
