// The kit's Windows-1251 texts and the system's UTF-16 ones, for the Windows
// side of the kit (window captions, typed characters, text drawn by GDI).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include <windows.h>

namespace roundup::kit {

inline std::wstring WideFromCp1251(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// The Windows-1251 character of a typed UTF-16 unit; 0 when it has none.
inline char Cp1251FromWide(wchar_t ch) {
  char out = 0;
  BOOL lossy = FALSE;
  if (WideCharToMultiByte(1251, 0, &ch, 1, &out, 1, nullptr, &lossy) != 1 || lossy) return 0;
  return out;
}

}  // namespace roundup::kit
