/*
 * Keeps one top-level window per process, which OpenDesktopWindow creates or hands out again and
 * RunDesktop pumps messages for until it is destroyed or the time is up; other platforms get stubs
 * that answer 0 and false.
 */
#include "host/desktop_window.h"

#ifdef _WIN32
#include <windows.h>

namespace roundup::host {
namespace {

HWND g_window = nullptr;

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Clearing the handle ends the loop in RunDesktop and lets OpenDesktopWindow create a new
  // window.
  if (message == WM_DESTROY && hwnd == g_window) g_window = nullptr;
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

std::uintptr_t OpenDesktopWindow() {
  if (g_window) return reinterpret_cast<std::uintptr_t>(g_window);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = L"RoundupHostWindow";
  // On a second opening this fails because the class exists already, and the earlier registration
  // serves.
  RegisterClassExW(&wc);
  g_window = CreateWindowExW(0, wc.lpszClassName, L"roundup-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             CW_USEDEFAULT, CW_USEDEFAULT, 900, 700, nullptr, nullptr, wc.hInstance, nullptr);
  return reinterpret_cast<std::uintptr_t>(g_window);
}

bool RunDesktop(int seconds) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  MSG msg;
  while (g_window && GetTickCount64() < until) {
    // Waits at most 50 ms, so the deadline is checked even when no input arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

}  // namespace roundup::host

#else

namespace roundup::host {

std::uintptr_t OpenDesktopWindow() { return 0; }
bool RunDesktop(int) { return false; }

}  // namespace roundup::host

#endif
