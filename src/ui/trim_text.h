// Trimming as the windows read their fields: blanks and control characters
// (every byte up to the blank) go from both ends. For the ui folder's helpers.
#pragma once

#include <string_view>

namespace roundup {

inline std::string_view TrimText(std::string_view text) {
  auto is_space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace roundup
