// The windows of a desktop test: the host's own window that owns the module's,
// and the module's visible windows found by class. Used by the desktop tests,
// on the test's thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "integration/desktop/pump_messages.h"

namespace roundup::testing {

inline constexpr wchar_t kKitWindowClass[] = L"RoundupKitForm";

inline std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// The module's visible windows on the test's thread.
inline std::vector<HWND> VisibleKitWindows() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM data) -> BOOL {
        if (ClassOf(w) == kKitWindowClass && IsWindowVisible(w))
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The module's visible windows owned by `owner`.
inline std::vector<HWND> KitWindowsOwnedBy(HWND owner) {
  std::vector<HWND> owned;
  for (HWND w : VisibleKitWindows())
    if (GetWindow(w, GW_OWNER) == owner) owned.push_back(w);
  return owned;
}

// A shown window of class `class_name` (registered here), as a host has one.
inline HWND OpenHostWindow(const wchar_t* class_name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = class_name;
  RegisterClassExW(&wc);
  return CreateWindowExW(0, class_name, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                         nullptr, wc.hInstance, nullptr);
}

// Destroys the host's window, lets the messages that follow pass, and
// unregisters its class.
inline void CloseHostWindow(HWND hwnd, const wchar_t* class_name) {
  if (hwnd) DestroyWindow(hwnd);
  PumpMessages();
  UnregisterClassW(class_name, GetModuleHandleW(nullptr));
}

}  // namespace roundup::testing
