// The name/value pairs of the last expansion of the information panel (macro
// name as written in the template, then its text), kept in the order found so
// that a stored blank can show the panel it last had. Names are compared
// without regard to letter case. Used by the standard blank and its descendants.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace roundup {

class InfoValueList {
 public:
  // An empty value removes the entry; otherwise it is replaced where it stands or
  // appended.
  void Set(std::string_view name, std::string_view value);
  // Empty when absent.
  std::string Get(std::string_view name) const;
  // Adds a stored line "name=text" as it was read (a line without "=" is a name
  // with an empty text).
  void AddLine(std::string_view line);
  // Every entry as "name=text".
  std::vector<std::string> Lines() const;
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace roundup
