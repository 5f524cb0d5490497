// The test's own message loop on a Windows desktop: dispatches what is queued
// (translating keys, as a host's loop does) until the queue stays empty for a
// moment. Used by the desktop tests.
#pragma once

#include <windows.h>

namespace roundup::testing {

inline void PumpMessages() {
  MSG msg;
  for (int idle = 0; idle < 3; ++idle) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      idle = 0;
    }
    Sleep(5);
  }
}

}  // namespace roundup::testing
