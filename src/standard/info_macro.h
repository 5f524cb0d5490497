// The macro syntax of the information panel's templates: "%" and a name of
// letters, digits and underscores, optionally followed by a format in brackets
// ("%Account_Summ[0.000]"). A "%" without a letter after it is a macro with an
// empty name. Used by the standard blank and its descendants.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace roundup {

struct InfoMacro {
  std::size_t position = 0;  // 1-based position of the "%"; 0: no macro
  std::string name;
  std::string format;
  std::size_t length = 0;  // characters after the "%": name and bracketed format
};

// The first macro of `text`.
InfoMacro ParseInfoMacro(std::string_view text);

// Replaces every macro of `text` by `value_of(name, format)`.
template <class ValueOf>
std::string ExpandInfoMacros(std::string_view text, ValueOf value_of) {
  std::string result;
  for (;;) {
    const InfoMacro macro = ParseInfoMacro(text);
    if (macro.position == 0) break;
    result.append(text.substr(0, macro.position - 1));
    result += value_of(macro.name, macro.format);
    text.remove_prefix(macro.position + macro.length);
  }
  result.append(text);
  return result;
}

}  // namespace roundup
