// Named properties of a component, as a language file names them: a component
// publishes its string, character and string-list properties under the names of
// its form description ("Caption", "Text", "Items", "Lines", "Tabs", ...), and
// the translation of a form sets them by name. Kit-internal plumbing; windows
// use Component::SetProperty.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace roundup::kit {

enum class PropertyKind {
  kNone,        // no such property (or one the kit does not publish)
  kString,
  kChar,        // one character; set from the first character of a text
  kStringList,
};

struct Property {
  PropertyKind kind = PropertyKind::kNone;
  std::function<std::string()> get_text;
  std::function<void(std::string_view)> set_text;
  std::function<std::vector<std::string>()> get_list;
  std::function<void(std::vector<std::string>)> set_list;

  static Property Text(std::function<std::string()> get, std::function<void(std::string_view)> set) {
    return {PropertyKind::kString, std::move(get), std::move(set), nullptr, nullptr};
  }
  static Property Char(std::function<char()> get, std::function<void(char)> set) {
    return {PropertyKind::kChar, [get] { char c = get(); return c ? std::string(1, c) : std::string(); },
            [set](std::string_view v) { set(v.empty() ? '\0' : v.front()); }, nullptr, nullptr};
  }
  static Property List(std::function<std::vector<std::string>()> get,
                       std::function<void(std::vector<std::string>)> set) {
    return {PropertyKind::kStringList, nullptr, nullptr, std::move(get), std::move(set)};
  }
};

}  // namespace roundup::kit
